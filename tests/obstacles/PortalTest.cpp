// A pair of portals on the top corridor: the ball that rolls onto either's middle comes out on the
// other's, rolling on at its velocity; the arrival end waits for the ball to leave; a finger and
// the keys steer on from the new place; pause, a decided level and enemies are left alone.

#include <gtest/gtest.h>

#include "MoveLevel.h"
#include "obstacles/holes/Hole.h"
#include "obstacles/portals/Portal.h"
#include "platform/Game.h"
#include "platform/KeyInput.h"
#include "platform/PhysicsBody2D.h"
#include "platform/SceneObject.h"
#include "play/DragPlayer.h"
#include "screens/UI.h"

namespace rollmaze {
namespace {

using testing::MoveLevel;

// A [3, 1] and B [5, 1] on either side of the wall at [4, 1]; the way round is the bottom row.
constexpr const char* kLevel = R"({"format": 1,
  "grid": ["###########",
           "#S..#....F#",
           "#.###.###.#",
           "#.........#",
           "###########"],
  "portals": [{"from": [3, 1], "to": [5, 1]}]})";

Portal& End(MoveLevel& m, const char* name) {
  return *m.t.Object(std::string("Level1/Portals/Portal0") + name).GetComponent<Portal>();
}

TEST(Portal, TheBallComesOutOnThePartnersCentreKeepingItsVelocityBothWays) {
  struct Case {
    const char* way;
    int fromColumn, toColumn;  // where the ball starts rolling, the end it must come out of
    Vec2 velocity;
  } cases[] = {{"A to B", 2, 5, {3, 0}}, {"B to A", 6, 3, {-3, 0}}, {"B to A from below", 5, 3, {0, 3}}};
  for (const Case& c : cases) {
    MoveLevel m(kLevel, 1);
    const Vec2 from = c.fromColumn == 5 ? m.Cell(5, 2) : m.Cell(c.fromColumn, 1);
    m.Roll(from, c.velocity);
    float arrivedX = 0;
    for (int i = 0; i < 40 && arrivedX == 0; ++i) {
      m.t.Frames(1);
      if (std::fabs(m.ball().position().x - from.x) > 1.5f) arrivedX = m.ball().position().x;
    }
    EXPECT_NEAR(arrivedX, m.Cell(c.toColumn, 1).x, 0.1f) << c.way;
    EXPECT_FLOAT_EQ(m.body().velocity().x, c.velocity.x) << c.way;
    EXPECT_FLOAT_EQ(m.body().velocity().y, c.velocity.y) << c.way;
    EXPECT_TRUE(End(m, c.toColumn == 5 ? "B" : "A").silent()) << c.way;
  }
}

TEST(Portal, TheArrivalEndSendsNothingBackUntilTheBallHasLeftItsCell) {
  MoveLevel m(kLevel, 1);
  const Vec2 a = m.Cell(3, 1), b = m.Cell(5, 1);
  m.Place(a);
  m.t.Frames(1);
  ASSERT_NEAR(m.ball().position().x, b.x, 1e-4);
  m.t.Frames(30);
  EXPECT_NEAR(m.ball().position().x, b.x, 1e-4) << "resting on the arrival end";
  EXPECT_TRUE(End(m, "B").silent());
  m.ball().SetPosition({b.x, b.y - 0.45f, 0});  // still inside the cell
  m.t.Frames(1);
  EXPECT_TRUE(End(m, "B").silent());
  m.ball().SetPosition({b.x, b.y - 1, 0});  // the cell below
  m.t.Frames(1);
  EXPECT_FALSE(End(m, "B").silent());
  m.ball().SetPosition({b.x, b.y, 0});
  m.t.Frames(1);
  EXPECT_NEAR(m.ball().position().x, a.x, 1e-4) << "back through once it came in again";
}

TEST(Portal, AFingerHoldingTheBallSteersOnFromTheNewPlace) {
  MoveLevel m(kLevel, 1);
  Vec2 finger = m.Cell(1, 1) + Vec2{0.2f, -0.3f};  // a drag may start off the ball
  m.Touch(finger, TouchPhase::Began);
  m.t.Frames(1);
  while (m.ball().position().x < m.Cell(4, 1).x && finger.x < m.Cell(4, 1).x) {
    finger.x += 0.05f;
    m.Touch(finger, TouchPhase::Moved);
    m.t.Frames(1);
  }
  ASSERT_GT(m.ball().position().x, m.Cell(4, 1).x) << "through the portal";
  EXPECT_NEAR(m.drag().deltaX, finger.x - m.Cell(5, 1).x, 0.06f) << "the offset taken again at the jump";
  EXPECT_NEAR(m.drag().deltaY, finger.y - m.Cell(5, 1).y, 1e-3);
  for (int i = 0; i < 20; ++i) {
    finger.x += 0.05f;
    m.Touch(finger, TouchPhase::Moved);
    m.t.Frames(1);
  }
  m.t.Frames(2);
  EXPECT_NEAR(m.ball().position().x, finger.x - m.drag().deltaX, 0.02f) << "follows the same finger";
  EXPECT_GT(m.ball().position().x, m.Cell(5, 1).x + 0.8f);
}

TEST(Portal, AKeyHeldRollsTheBallOnThroughThePortalOnItsCorridorsMiddleLine) {
  MoveLevel m(kLevel, 1);
  m.t->keys().SetKey(GameKey::Right, 0, true);
  m.t.RunFor(0.8f);
  EXPECT_GT(m.ball().position().x, m.Cell(6, 1).x) << "rolled on past the arrival end";
  EXPECT_NEAR(m.ball().position().y, m.Cell(5, 1).y, 0.02f);
  EXPECT_GT(m.body().velocity().x, 5);
  m.t.RunFor(1);
  EXPECT_EQ(m.ui().outcome(), UI::Outcome::Won) << "at the finish";
}

TEST(Portal, ABallComingOutRollsOnIntoAHoleAheadOfTheArrivalEnd) {
  MoveLevel m(R"({"format": 1,
    "grid": ["###########",
             "#S..#....F#",
             "#.###.###.#",
             "#.........#",
             "###########"],
    "holes": [[7, 1]],
    "portals": [{"from": [3, 1], "to": [5, 1]}]})", 2);
  m.Roll(m.Cell(2, 1), {4, 0});
  m.t.RunFor(0.7f);  // through the portal at 0.2 s, into the hole at 0.6 s
  EXPECT_TRUE(m.t.Object("Level1/Holes/Hole0").GetComponent<Hole>()->sinking());
  m.t.RunFor(Hole::kSinkSeconds);
  EXPECT_NEAR(m.ball().position().x, m.Cell(1, 1).x, 1e-4) << "back on the start";
}

TEST(Portal, NothingJumpsWhilePausedOrOnceDecidedAndEnemiesAreNotTaken) {
  for (const char* state : {"paused", "decided"}) {
    MoveLevel m(kLevel, 3);
    const Vec2 a = m.Cell(3, 1);
    if (state == std::string("paused")) m.ui().onPause();
    else ASSERT_TRUE(m.ui().Decide(UI::Outcome::Failed));
    const float turn = m.t.Object("Level1/Portals/Portal0A").rotation().z;
    m.Place(a);
    m.t.Frames(10);
    EXPECT_NEAR(m.ball().position().x, a.x, 1e-4) << state;
    EXPECT_FLOAT_EQ(m.t.Object("Level1/Portals/Portal0A").rotation().z, turn) << state << ": the swirl stands still";
  }
  MoveLevel m(kLevel, 3);
  SceneObject& enemy = m.t->CreateObject("Roamer");
  enemy.SetTag("Enemy");
  enemy.SetPosition({m.Cell(3, 1).x, m.Cell(3, 1).y, 0});
  m.t.Frames(5);
  EXPECT_NEAR(enemy.position().x, m.Cell(3, 1).x, 1e-4);
  EXPECT_NEAR(m.ball().position().x, m.Cell(1, 1).x, 1e-4);
}

}  // namespace
}  // namespace rollmaze
