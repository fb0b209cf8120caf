// DragPlayer steered by keys, the stick and the tilt: the velocity eases toward the steering, the
// ball comes to rest once they are let go, and a finger on the screen takes over.

#include <cmath>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PreferenceStore.h"
#include "play/DragPlayer.h"
#include "play/KeySteering.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::BallObject;
using testing::CameraObject;
using testing::SceneOf;

class KeyDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    t.AddScene("Drag", SceneOf({BallObject({0, 0}, json::array({{{"type", "DragPlayer"}}})), CameraObject()}));
    t.Load("Drag");
    t.Frames(1);
  }
  Vec2 Velocity() { return t.Object("Ball").GetComponent<PhysicsBody2D>()->velocity(); }
  TestGame t;
};

TEST_F(KeyDrag, AHeldKeyEasesTheBallUpToSpeedAndLettingGoBringsItToRest) {
  t->keys().SetKey(GameKey::Right, 0, true);
  t.Frames(1);
  float first = Velocity().x;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, KeySteering::kCellsPerSecond * 0.5f);  // no jump to full speed
  t.RunFor(0.5f);
  EXPECT_NEAR(Velocity().x, KeySteering::kCellsPerSecond, 0.05f);
  EXPECT_NEAR(Velocity().y, 0, 1e-4);
  EXPECT_GT(t.Object("Ball").position().x, 1);
  t->keys().SetKey(GameKey::Right, 0, false);
  t.Frames(1);
  EXPECT_GT(Velocity().x, 0);  // slowing, not stopped dead
  t.RunFor(0.5f);
  EXPECT_EQ(Velocity().x, 0);
}

TEST_F(KeyDrag, TheStickSteersInProportion) {
  t->keys().SetStick({0, -0.6f});  // halfway past the dead zone, downwards
  t.RunFor(0.5f);
  EXPECT_NEAR(Velocity().y, -KeySteering::kCellsPerSecond * 0.5f, 0.05f);
  EXPECT_NEAR(Velocity().x, 0, 1e-4);
}

TEST_F(KeyDrag, AFingerOnTheScreenTakesOverFromTheKeys) {
  t->keys().SetKey(GameKey::Up, 0, true);
  t.RunFor(0.3f);
  t->input().SetTouch({270, 480}, TouchPhase::Began);
  t.Frames(1);
  EXPECT_EQ(Velocity().x, 0);
  EXPECT_EQ(Velocity().y, 0);  // the touch's beginning stops the ball; the held key waits
  t.Frames(5);
  EXPECT_EQ(Velocity().y, 0);
}

TEST(TiltDrag, WithTiltChosenTheTurnFromTheStartAngleSteersAtTheKeysTopSpeed) {
  for (bool chosen : {true, false}) {
    TestGame t;
    if (chosen) t->prefs().SetInt(StoreKeys::kTilt, StoreKeys::kSwitchOn);
    t->tilt().Set(35, -3);  // held as a player holds a phone
    t.AddScene("Drag", SceneOf({BallObject({0, 0}, json::array({{{"type", "DragPlayer"}}})), CameraObject()}));
    t.Load("Drag");
    t.Frames(1);
    t.RunFor(0.5f);
    auto* body = t.Object("Ball").GetComponent<PhysicsBody2D>();
    EXPECT_EQ(body->velocity().x, 0) << "the start angle is the rest";
    t->tilt().Set(35, -3 + TiltInput::kDeadZoneDegrees + TiltInput::kFullTiltDegrees);
    t.RunFor(0.5f);
    EXPECT_NEAR(body->velocity().x, chosen ? KeySteering::kCellsPerSecond : 0, 0.05f) << chosen;
    EXPECT_NEAR(body->velocity().y, 0, 1e-4);
    t->tilt().Set(35, -3 + TiltInput::kDeadZoneDegrees / 2);
    t.RunFor(0.5f);
    EXPECT_EQ(body->velocity().x, 0) << "back inside the dead zone the ball rests";
  }
}

}  // namespace
}  // namespace rollmaze
