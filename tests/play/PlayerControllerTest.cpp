// PlayerController's own state: the movement requests and the stop routine. Its finish and enemy
// reactions are in BallContactsTest.cpp, the sensors that start its stop in SensorsTest.cpp.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "play/WallSensor.h"
#include "play/PlayerController.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::BallObject;
using testing::BodyAt;
using testing::CameraObject;
using testing::SceneOf;
using testing::SensorChildren;

constexpr float kStep = PhysicsWorld2D::kFixedStep;

// Each test gets a fresh scene with one ball that carries the controller and refers to itself as
// the player. The speed of 3 is the size of the velocities expected below. SetUp loads the scene
// without running a frame, so a test decides for itself when the controller begins.
class PlayerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.AddScene("Ball", SceneOf({CameraObject(),
                                BallObject({0, 0},
                                           json::array({{{"type", "PlayerController"},
                                                         {"player", "Ball"},
                                                         {"speed", 3}}}),
                                           SensorChildren("Ball"))}));
    t.Load("Ball");
    controller = t.Object("Ball").GetComponent<PlayerController>();
    body = BodyAt(t.game(), "Ball");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers without checking them.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
  }

  TestGame t;
  // The scene owns the controller and the body. Both pointers dangle once the ball is destroyed,
  // so a test that destroys it must not use them afterwards.
  PlayerController* controller = nullptr;
  PhysicsBody2D* body = nullptr;
};

TEST_F(PlayerControllerTest, BeginMarksMovingAndClearsRequests) {
  // The first frame has not run yet, so these values are the opposite of what the begin step has
  // to leave behind.
  controller->isPlayerMoving = false;
  controller->alongPositive_X = controller->alongPositive_Y = true;
  controller->alongNegative_X = controller->alongNegative_Y = true;
  t.Frames(1, kStep);
  EXPECT_TRUE(controller->isPlayerMoving);
  EXPECT_FALSE(controller->alongPositive_X || controller->alongPositive_Y ||
               controller->alongNegative_X || controller->alongNegative_Y);
}

// One call takes one request at most. With all four set, -x wins, the velocity becomes (-3, 0) and
// the other three stay set for later calls.
TEST_F(PlayerControllerTest, PlayerMovingConsumesTheFirstRequest) {
  // Requests in the order they are taken: -x, -y, +x, +y.
  struct Case {
    std::array<bool, 4> requests;
    Vec2 velocity;
    std::array<bool, 4> left;
  };
  // Neither part of this velocity is 0, so the rows also show that a request replaces the whole
  // velocity: -x gives (-3, 0), not (-3, 1). Without a request it stays (1, 1).
  const Vec2 before{1, 1};
  const Case cases[] = {
      {{true, false, false, false}, {-3, 0}, {}},
      {{false, true, false, false}, {0, -3}, {}},
      {{false, false, true, false}, {3, 0}, {}},
      {{false, false, false, true}, {0, 3}, {}},
      {{true, true, true, true}, {-3, 0}, {false, true, true, true}},
      {{false, false, true, true}, {3, 0}, {false, false, false, true}},
      {{false, false, false, false}, before, {}},
  };
  // The begin step clears the requests, so it must be over before the first row sets any.
  t.Frames(1, kStep);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.requests));
    body->SetVelocity(before);
    // The pointers stand in the same order as the entries of requests and left; changing one order
    // without the others would check the wrong flags.
    bool* flags[] = {&controller->alongNegative_X, &controller->alongNegative_Y,
                     &controller->alongPositive_X, &controller->alongPositive_Y};
    for (int i = 0; i < 4; ++i) *flags[i] = c.requests[i];
    controller->PlayerMoving();
    EXPECT_EQ(body->velocity(), c.velocity);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*flags[i], c.left[i]) << i;
  }
}

TEST_F(PlayerControllerTest, StopRoutineWaitsAFrameAndOnlyZeroesTheVelocity) {
  t.Frames(1, kStep);
  // Gravity scale and sensor flag get values the routine could visibly disturb, so the checks at
  // the end show that it leaves them alone.
  body->SetGravityScale(0.5f);
  body->SetVelocity({1, 2});
  auto* left = t.Object("Ball/Left").GetComponent<WallSensor>();
  left->touching = true;

  controller->StartRoutine(controller->PlayerStop());
  // StartRoutine runs the routine only up to its wait, so the velocity is still the old one here.
  EXPECT_EQ(body->velocity(), (Vec2{1, 2}));
  t.Frames(1, kStep);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(body->gravityScale(), 0.5f);
  EXPECT_TRUE(left->touching);
}

TEST_F(PlayerControllerTest, WithoutABallNothingMoves) {
  t.Frames(1, kStep);
  // The pending request would set (3, 0) and the routine would set (0, 0). Without a player
  // neither may touch the body, and two frames are enough to get past the routine's wait.
  controller->player = nullptr;
  body->SetVelocity({1, 2});
  controller->alongPositive_X = true;
  controller->PlayerMoving();
  controller->StartRoutine(controller->PlayerStop());
  t.Frames(2, kStep);
  EXPECT_EQ(body->velocity(), (Vec2{1, 2}));
}

TEST_F(PlayerControllerTest, StopRoutineOnAnotherHostSurvivesTheBall) {
  t.Frames(1, kStep);
  SceneObject& host = t->CreateObject("Host");
  auto& other = host.AddComponent<PlayerController>();
  // The routine comes from the ball's controller but runs on Host, so destroying the ball does not
  // end it. It resumes when its controller is already gone and must get by without it.
  other.StartRoutine(controller->PlayerStop());
  t->Destroy(t.Object("Ball"));
  t.Frames(3, kStep);
  EXPECT_EQ(t->Find("Ball"), nullptr);
}

}  // namespace
}  // namespace rollmaze
