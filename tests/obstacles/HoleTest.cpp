// A hole in a corridor: the ball that rolls over its middle sinks, then goes back to the start in
// the timed and enemy modes or restarts the level in the classic mode; the cell beside it, enemies,
// a paused or decided level and a jump over it are left alone.

#include <gtest/gtest.h>

#include "MoveLevel.h"
#include "obstacles/holes/Hole.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/SceneObject.h"
#include "play/DragPlayer.h"
#include "screens/UI.h"

namespace rollmaze {
namespace {

using testing::MoveLevel;

// The hole at [5, 1] on the top corridor; the way round below has a coin.
constexpr const char* kLevel = R"({"format": 1,
  "grid": ["###########",
           "#S.......F#",
           "#.#######.#",
           "#....C....#",
           "###########"],
  "holes": [[5, 1]]})";

constexpr int kClassic = 1, kTimed = 2, kEnemy = 3;

Hole& HoleOf(MoveLevel& m) { return *m.t.Object("Level1/Holes/Hole0").GetComponent<Hole>(); }

// Rolls the ball from the start rightwards into the hole at keys' pace and lets it sink.
void RollIn(MoveLevel& m) {
  m.Roll(m.Cell(1, 1), {6, 0});
  m.t.RunFor(4.0f / 6 + 0.1f);
}

TEST(Hole, TheTimedAndEnemyModesPutTheBallBackOnTheStartStopped) {
  for (int mode : {kTimed, kEnemy}) {
    MoveLevel m(kLevel, mode);
    const Vec2 hole = m.Cell(5, 1);
    SceneObject* ball = &m.ball();
    RollIn(m);
    ASSERT_TRUE(HoleOf(m).sinking()) << "mode " << mode;
    EXPECT_NEAR(m.ball().position().x, hole.x, 1e-4) << "held on the hole's centre";
    EXPECT_FALSE(m.drag().enabled()) << "no steering while it sinks";
    EXPECT_LT(m.t.Object("Ball/Look").localScale().x, 1.0f) << "the look shrinks";
    m.t.RunFor(Hole::kSinkSeconds);
    EXPECT_FALSE(HoleOf(m).sinking());
    EXPECT_EQ(&m.ball(), ball) << "mode " << mode << ": no reload";
    EXPECT_NEAR(m.ball().position().x, m.Cell(1, 1).x, 1e-4) << "mode " << mode;
    EXPECT_NEAR(m.ball().position().y, m.Cell(1, 1).y, 1e-4);
    EXPECT_EQ(m.body().velocity().x, 0) << "stopped";
    EXPECT_TRUE(m.drag().enabled());
    EXPECT_FLOAT_EQ(m.t.Object("Ball/Look").localScale().x, 1.0f);
    EXPECT_EQ(m.ui().outcome(), UI::Outcome::Open) << "not a fail";
  }
}

TEST(Hole, TheClassicModeRestartsTheLevelAsTheRestartButtonDoes) {
  MoveLevel m(kLevel, kClassic);
  Handle<SceneObject> ball(&m.ball());
  RollIn(m);
  m.t->SetTimeScale(0.5f);  // the Restart button puts the time scale back to 1 too
  m.t.RunFor(Hole::kSinkSeconds * 2 + 0.05f);
  EXPECT_FALSE(ball.exists()) << "the scene was loaded again";
  EXPECT_FLOAT_EQ(m.t->timeScale(), 1.0f);
  EXPECT_EQ(m.t->sceneName(), "Moves");
}

TEST(Hole, OnlyTheBallsCentreOverTheMiddleFallsIn) {
  struct Case {
    float off;  // cells from the hole's centre, along the corridor
    bool falls;
  } cases[] = {{0, true}, {Hole::kFallRadius - 0.02f, true}, {Hole::kFallRadius + 0.02f, false}, {1, false}};
  for (const Case& c : cases) {
    MoveLevel m(kLevel, kTimed);
    const Vec2 hole = m.Cell(5, 1);
    m.Place({hole.x + c.off, hole.y});
    m.t.Frames(2);
    EXPECT_EQ(HoleOf(m).sinking(), c.falls) << c.off << " cells off";
  }
}

TEST(Hole, ABallFasterThanTheHoleIsWideStillFallsButAJumpOverItDoesNot) {
  MoveLevel m(kLevel, kTimed);
  m.Place(m.Cell(3, 1));
  m.t.Frames(1);
  m.ball().SetPosition({m.Cell(7, 1).x, m.Cell(7, 1).y, 0});  // four cells in one frame
  m.t.Frames(1);
  EXPECT_TRUE(HoleOf(m).sinking());

  MoveLevel jumped(kLevel, kTimed);
  jumped.Place(jumped.Cell(3, 1));
  jumped.t.Frames(1);
  jumped.drag().JumpTo(jumped.Cell(7, 1));
  jumped.t.Frames(2);
  EXPECT_FALSE(HoleOf(jumped).sinking());
}

TEST(Hole, AFingerDraggingTheBallInHasToLiftAndTouchAgain) {
  MoveLevel m(kLevel, kTimed);
  Vec2 finger = m.Cell(1, 1);
  m.Touch(finger, TouchPhase::Began);
  m.t.Frames(1);
  while (!HoleOf(m).sinking() && finger.x < m.Cell(6, 1).x) {
    finger.x += 0.1f;
    m.Touch(finger, TouchPhase::Moved);
    m.t.Frames(1);
  }
  ASSERT_TRUE(HoleOf(m).sinking());
  for (int i = 0; i < 40; ++i) {
    finger.y -= 0.01f;
    m.Touch(finger, TouchPhase::Moved);
    m.t.Frames(1);
  }
  EXPECT_FALSE(m.drag().moveAllowed);
  EXPECT_NEAR(m.ball().position().x, m.Cell(1, 1).x, 1e-4) << "the finger still down steers nothing";
  m.Touch(finger, TouchPhase::Ended);
  m.t.Frames(1);
  m.Touch(m.Cell(1, 1), TouchPhase::Began);
  m.t.Frames(1);
  m.Touch(m.Cell(1, 2), TouchPhase::Moved);
  m.t.Frames(3);
  EXPECT_LT(m.ball().position().y, m.Cell(1, 1).y - 0.5f) << "a new touch steers again";
}

TEST(Hole, EnemiesPassOver) {
  MoveLevel m(kLevel, kEnemy);
  SceneObject& enemy = m.t->CreateObject("Roamer");
  enemy.SetTag("Enemy");
  for (float x = m.Cell(3, 1).x; x <= m.Cell(7, 1).x; x += 0.1f) {
    enemy.SetPosition({x, m.Cell(5, 1).y, 0});
    m.t.Frames(1);
    EXPECT_FALSE(HoleOf(m).sinking());
  }
}

TEST(Hole, NothingFallsWhileTheLevelIsPausedAndASinkWaitsForTheResume) {
  MoveLevel m(kLevel, kTimed);
  const Vec2 hole = m.Cell(5, 1);
  m.ui().onPause();
  m.Place(hole);
  m.t.Frames(10);
  EXPECT_FALSE(HoleOf(m).sinking());
  m.ui().onResume();
  m.t.Frames(2);
  ASSERT_TRUE(HoleOf(m).sinking());
  const float shrunk = m.t.Object("Ball/Look").localScale().x;
  m.ui().onPause();
  m.t.RunFor(2);
  EXPECT_TRUE(HoleOf(m).sinking());
  EXPECT_FLOAT_EQ(m.t.Object("Ball/Look").localScale().x, shrunk);
  m.ui().onResume();
  m.t.RunFor(Hole::kSinkSeconds + 0.05f);
  EXPECT_NEAR(m.ball().position().x, m.Cell(1, 1).x, 1e-4);
}

TEST(Hole, OnceTheLevelIsDecidedNothingFallsAndASinkEndsWhereItIs) {
  MoveLevel m(kLevel, kTimed);
  const Vec2 hole = m.Cell(5, 1);
  m.Place(hole);
  m.t.Frames(2);
  ASSERT_TRUE(HoleOf(m).sinking());
  ASSERT_TRUE(m.ui().Decide(UI::Outcome::Failed));  // the countdown ran out meanwhile
  m.t.RunFor(Hole::kSinkSeconds + 0.1f);
  EXPECT_FALSE(HoleOf(m).sinking());
  EXPECT_NEAR(m.ball().position().x, hole.x, 1e-4) << "not put back";
  EXPECT_FLOAT_EQ(m.t.Object("Ball/Look").localScale().x, 1.0f);

  MoveLevel won(kLevel, kClassic);
  Handle<SceneObject> ball(&won.ball());
  ASSERT_TRUE(won.ui().Decide(UI::Outcome::Won));
  won.Place(won.Cell(5, 1));
  won.t.RunFor(1);
  EXPECT_FALSE(HoleOf(won).sinking());
  EXPECT_TRUE(ball.exists()) << "no restart";
}

}  // namespace
}  // namespace rollmaze
