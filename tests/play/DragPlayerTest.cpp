// DragPlayer: the ball follows the finger at the offset it had when the touch began; a second
// finger ends the drag.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::BallObject;
using testing::BodyAt;
using testing::CameraObject;
using testing::SceneOf;
using testing::ScreenAt;

// Frames run at the length of the physics step, so that a frame and a step cover the same time.
constexpr float kStep = PhysicsWorld2D::kFixedStep;

// One touch event, played in a frame of its own. The id tells fingers apart: steps that leave it
// out belong to finger 0, and the two-finger cases give the second one id 1.
struct Step {
  TouchPhase phase;
  Vec2 finger;  // world point
  int64_t id = 0;
};

class DragLevel {
 public:
  explicit DragLevel(bool camera = true) {
    std::vector<json> objects = {BallObject({0, 0}, json::array({{{"type", "DragPlayer"}}}))};
    if (camera) objects.push_back(CameraObject());
    t.AddScene("Drag", SceneOf(objects));
    t.Load("Drag");
    t.Frames(1, kStep);
  }
  void Play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      // Without a camera there is no view to map a world point through, so the finger is then
      // taken as a screen point already.
      Vec2 screen = t->mainCamera() ? ScreenAt(t.game(), s.finger) : s.finger;
      t->input().SetTouch(s.id, screen, s.phase);
      t.Frames(1, kStep);
    }
    t.Frames(2, kStep);  // a requested move lands at the next physics step
  }
  Vec2 Ball() { return t.Object("Ball").position().xy(); }

  TestGame t;
};

TEST(DragPlayer, BallKeepsTheOffsetOfTheTouchsBeginning) {
  using P = TouchPhase;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Vec2 ball;
  };
  // Each case starts with the ball at (0, 0). In "a new touch takes a new offset" the first touch
  // at (2, 0) gives the offset (-2, 0), so the finger at (2, 1) puts the ball at (0, 1). The
  // second touch at (-1, 1) gives the offset (1, 0), and the move to (-1, 2) ends at (0, 2); the
  // old offset would have given (-3, 2).
  const Case cases[] = {
      {"moves with the finger, not to it", {{P::Began, {2, 0}}, {P::Moved, {2, 1}}}, {0, 1}},
      {"a resting finger leaves it", {{P::Began, {2, 0}}, {P::Stationary, {3, 1}}}, {0, 0}},
      {"a new touch takes a new offset",
       {{P::Began, {2, 0}}, {P::Moved, {2, 1}}, {P::Ended, {2, 1}}, {P::Began, {-1, 1}},
        {P::Moved, {-1, 2}}},
       {0, 2}},
      {"after the end a move does nothing", {{P::Began, {2, 0}}, {P::Ended, {2, 0}}, {P::Moved, {2, 1}}},
       {0, 0}},
      {"a cancelled touch still allows moving",
       {{P::Began, {2, 0}}, {P::Cancelled, {2, 0}}, {P::Moved, {2, 1}}},
       {0, 1}},
      {"without a beginning nothing moves", {{P::Moved, {2, 1}}}, {0, 0}},
      {"a second finger ends the drag: neither finger moves the ball while they are down",
       {{P::Began, {2, 0}}, {P::Moved, {2, 1}}, {P::Began, {5, 5}, 1}, {P::Moved, {2, 3}}, {P::Moved, {5, 8}, 1}},
       {0, 1}},
      {"nor the finger left down when the first lifts",
       {{P::Began, {2, 0}}, {P::Began, {5, 5}, 1}, {P::Ended, {2, 0}}, {P::Moved, {5, 8}, 1}}, {0, 0}},
      {"once every finger has lifted a new touch drags again",
       {{P::Began, {2, 0}}, {P::Began, {5, 5}, 1}, {P::Ended, {2, 0}}, {P::Ended, {5, 5}, 1}, {P::Began, {2, 1}},
        {P::Moved, {2, 2}}},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case, so no finger left down and no ball position carries over.
    DragLevel level;
    level.Play(c.steps);
    EXPECT_NEAR(level.Ball().x, c.ball.x, 1e-3f);
    EXPECT_NEAR(level.Ball().y, c.ball.y, 1e-3f);
  }
}

TEST(DragPlayer, TouchStopsTheBallAndTurnsItsGravityOffForGood) {
  DragLevel level;
  PhysicsBody2D* body = BodyAt(level.t.game(), "Ball");
  ASSERT_NE(body, nullptr);
  // Gravity and speed are set to non-zero values first, so the zeros checked below must come from
  // the touch.
  body->SetGravityScale(1);
  body->SetVelocity({1, -1});
  level.Play({{TouchPhase::Began, {2, 0}}});
  EXPECT_EQ(body->gravityScale(), 0);
  // Taken after the touch, since the ball may have moved a little before it was stopped.
  Vec2 held = level.Ball();
  level.Play({{TouchPhase::Ended, {2, 0}}});
  // Long enough after the lift for any gravity or speed that came back to show as movement.
  level.t.Frames(30, kStep);
  EXPECT_EQ(body->gravityScale(), 0);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(level.Ball(), held);
}

TEST(DragPlayer, WithoutACameraTheFingerIsNotRead) {
  DragLevel level(false);
  // These are screen points; a finger that was read would have dragged the ball by its move.
  level.Play({{TouchPhase::Began, {300, 500}}, {TouchPhase::Moved, {400, 600}}});
  EXPECT_EQ(level.Ball(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace rollmaze
