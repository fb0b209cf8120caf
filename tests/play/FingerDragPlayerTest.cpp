// FingerDragPlayer: a finger moving close to the ball pulls it; lifting the finger stops it.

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

constexpr float kStep = PhysicsWorld2D::kFixedStep;

// The finger rests on the screen's centre, which the camera shows at the world origin, so the
// ball's distance from it is exactly its x.
TEST(FingerDragPlayer, MovingFingerWithinReachPullsTheBall) {
  using P = TouchPhase;
  struct Case {
    float ballX;
    P phase;
    json speed;  // null: the initial 15
    Vec2 before, after;
  };
  const Case cases[] = {
      {-1.19f, P::Moved, nullptr, {0, 0}, {1.19f * 15, 0}},
      {-1.2f, P::Moved, nullptr, {0, 0}, {0, 0}},
      {-0.5f, P::Moved, nullptr, {0, 0}, {7.5f, 0}},
      {-0.5f, P::Moved, 10, {0, 0}, {5, 0}},
      {-0.5f, P::Stationary, nullptr, {0, 0}, {0, 0}},
      {-0.5f, P::Began, nullptr, {0, 0}, {0, 0}},
      {-5, P::Moved, nullptr, {0, -1}, {0, -1}},
      {-5, P::Ended, nullptr, {0, -1}, {0, 0}},
      {-0.5f, P::Ended, nullptr, {0, -1}, {0, 0}},
      {-0.5f, P::Cancelled, nullptr, {0, -1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ball at " + std::to_string(c.ballX) + " phase " +
                 std::to_string(static_cast<int>(c.phase)) + " speed " + c.speed.dump());
    json finger = {{"type", "FingerDragPlayer"}, {"player", "Ball"}};
    if (!c.speed.is_null()) finger["speed"] = c.speed;
    TestGame t;
    t.AddScene("Finger", SceneOf({CameraObject(), BallObject({c.ballX, 0}, json::array({finger}))}));
    t.Load("Finger");
    t.Frames(1, kStep);
    PhysicsBody2D* body = BodyAt(t.game(), "Ball");
    ASSERT_NE(body, nullptr);
    body->SetVelocity(c.before);
    Vec2 size = t->screenSize();
    t->input().SetTouch({size.x / 2, size.y / 2}, c.phase);
    t->SetTimeScale(0);  // no physics step: the ball stays exactly where it was put
    t.Frames(1, kStep);
    EXPECT_NEAR(body->velocity().x, c.after.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, c.after.y, 1e-4f);
  }
}

TEST(FingerDragPlayer, DistanceIsTakenFromThePlayerObject) {
  // The steered ball sits under the finger, but the object whose distance counts is far away.
  TestGame t;
  t.AddScene("Finger",
             SceneOf({CameraObject(),
                      BallObject({-0.5f, 0}, json::array({{{"type", "FingerDragPlayer"}, {"player", "Far"}}})),
                      {{"name", "Far"}, {"position", {5, 0, 0}}}}));
  t.Load("Finger");
  t.Frames(1, kStep);
  PhysicsBody2D* body = BodyAt(t.game(), "Ball");
  ASSERT_NE(body, nullptr);
  Vec2 size = t->screenSize();
  t->input().SetTouch({size.x / 2, size.y / 2}, TouchPhase::Moved);
  t->SetTimeScale(0);
  t.Frames(1, kStep);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace rollmaze
