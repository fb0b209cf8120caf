// The ball's look: it rolls with the distance travelled, flashes and shakes at an enemy's touch
// and bumps audibly into walls; with the sound on, the touch and a hard bump vibrate the device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/PhysicsBody2D.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "play/BallFeedback.h"
#include "play/BallRoll.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// A gravity-free ball whose sprite sits on its child "Look" (its light on the look's child "Light"),
// a wall across x = 3 and the sounds.
constexpr const char* kBallScene = R"({"objects": [
  {"name": "Ball", "components": [
     {"type": "PhysicsBody2D", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.35},
     {"type": "BallRoll", "look": "Ball/Look", "light": "Ball/Look/Light", "radius": 0.35},
     {"type": "BallFeedback", "look": "Ball/Look"}],
   "children": [{"name": "Look", "components": [{"type": "SpriteRenderer", "color": "#ffffff"}],
                 "children": [{"name": "Light", "components": [{"type": "SpriteRenderer"}]}]}]},
  {"name": "Wall", "tag": "Wall", "position": [3.5, 0, 0],
   "components": [{"type": "BoxCollider2D", "size": [1, 4]}]},
  {"name": "Sounds", "components": [{"type": "AudioSource", "playOnAwake": false},
     {"type": "SoundManager", "fail": "fail", "bump": "bump"}]}]})";

class BallLook : public ::testing::Test {
 protected:
  BallLook() {
    t.AddScene("S", kBallScene);
    t.Load("S");
    t.Frames(2);
  }
  PhysicsBody2D& Body() { return *t.Object("Ball").GetComponent<PhysicsBody2D>(); }
  SceneObject& Look() { return t.Object("Ball/Look"); }
  int Played(const std::string& clip) {
    return static_cast<int>(std::count_if(t.audio.played.begin(), t.audio.played.end(),
                                          [&](const auto& p) { return p.clip == clip; }));
  }

  TestGame t;
};

TEST(BallRollTurn, DistanceOverRadiusLikeAWheel) {
  struct Case {
    Vec2 step;
    float radius, degrees;
  };
  // A step of one radius turns the ball one radian, 57.29578 degrees. Right and up turn it
  // negative, left and down positive; for (0.3, -0.1) the length 0.316 sets the size, 18.1
  // degrees, and x, the larger part, the sign. A step of 1.5 is too long to be a roll and turns
  // nothing, nor does a radius that is zero, negative or NaN.
  const float one = 0.35f * kDegreesPerRadian / 0.35f;
  const Case cases[] = {
      {{0.35f, 0}, 0.35f, -kDegreesPerRadian}, {{-0.35f, 0}, 0.35f, kDegreesPerRadian},
      {{0, 0.7f}, 0.35f, -2 * kDegreesPerRadian}, {{0, -0.35f}, 0.35f, one},
      {{0.3f, -0.1f}, 1, -std::hypot(0.3f, 0.1f) * kDegreesPerRadian},  // the larger component leads
      {{0, 0}, 0.35f, 0}, {{1.5f, 0}, 0.35f, 0},  // no step; a placement
      {{0.35f, 0}, 0, 0}, {{0.35f, 0}, -1, 0}, {{0.35f, 0}, std::nanf(""), 0}, {{std::nanf(""), 0}, 0.35f, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BallRoll::TurnFor(c.step, c.radius), c.degrees, 1e-3f) << c.step.x << "," << c.step.y << " r" << c.radius;
}

// The world angle in (-180, 180].
float Upright(float degrees) {
  // fmod keeps the sign, so one correction is enough: 270 becomes -90, -190 becomes 170, and -180
  // becomes 180.
  float a = std::fmod(degrees, 360.0f);
  return a > 180 ? a - 360 : a <= -180 ? a + 360 : a;
}

TEST_F(BallLook, OnlyTheLookRollsUnderALightThatStaysAndAtRestItKeepsItsAngle) {
  Body().SetVelocity({1, 0});
  for (int frame = 0; frame < 60; ++frame) {
    t.Frames(1);
    // The light is a child of the look, so the look's turn must be undone on it in the same frame;
    // checking after each frame catches a light that lags by one.
    EXPECT_NEAR(Upright(t.Object("Ball/Look/Light").rotation().z), 0, 1e-3f) << "frame " << frame;
  }
  Body().SetVelocity({0, 0});
  t.Frames(2);
  float travelled = t.Object("Ball").position().x;
  // Taken from the distance really covered, not from speed and time. A travel of 1 unit is -1 /
  // 0.35 rad, about -163.7 degrees; the fmod matches a look angle that is kept within one turn.
  float expected = std::fmod(-travelled / 0.35f * kDegreesPerRadian, 360.0f);
  EXPECT_NEAR(Look().localRotation().z, expected, 0.5f);
  EXPECT_GT(std::fabs(Upright(Look().rotation().z)), 10) << "the pattern turned";
  EXPECT_EQ(t.Object("Ball").rotation().z, 0) << "the body stays upright";
  float kept = Look().localRotation().z;
  t.RunFor(1);
  EXPECT_EQ(Look().localRotation().z, kept);
}

TEST_F(BallLook, AScaledBallRollsByItsScaledRadius) {
  // A level of small cells scales the ball down with them: the same travel turns it further.
  t.Object("Ball").SetLocalScale({0.5f, 0.5f, 1});
  t.Frames(2);
  // The scaled radius is 0.35 * 0.5 = 0.175, so 0.25 units of travel turn the look about 81.9
  // degrees instead of 40.9. The difference is not wrapped, so the travel must stay under one
  // turn, about 1.1 units.
  float before = Look().localRotation().z;
  Body().SetVelocity({0.5f, 0});
  t.RunFor(0.5f);
  Body().SetVelocity({0, 0});
  t.Frames(2);
  float travelled = t.Object("Ball").position().x;
  EXPECT_NEAR(Look().localRotation().z - before, -travelled / (0.35f * 0.5f) * kDegreesPerRadian, 0.5f);
}

TEST_F(BallLook, AnEnemysTouchFlashesAndShakesTheLookThenPutsItBack) {
  // The scene has no enemy: the touch is reported by hand, and its sound and colour are checked
  // before a frame runs.
  t.Object("Ball").GetComponent<BallFeedback>()->Touched();
  EXPECT_EQ(Played("fail"), 1) << "the fail sound at once";
  auto& sprite = *Look().GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite.color, t.Object("Ball").GetComponent<BallFeedback>()->flashColor);
  t.Frames(3);
  EXPECT_NE(Look().localPosition(), (Vec3{0, 0, 0})) << "shaken";
  EXPECT_EQ(t.Object("Ball/Look/Light").position(), Look().position()) << "the light shakes along";
  EXPECT_EQ(t.Object("Ball").position(), (Vec3{0, 0, 0})) << "the ball itself stays";
  t.RunFor(0.7f);
  EXPECT_EQ(sprite.color, Color::White());
  EXPECT_EQ(Look().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(BallLook, AWallThatStopsTheBallBumpsOnceLouderWithSpeed) {
  struct Case {
    float speed;
    int bumps;
  };
  for (Case c : {Case{6, 1}, Case{3, 1}, Case{0.5f, 0}}) {
    SCOPED_TRACE(c.speed);
    t.audio.played.clear();
    t.Object("Ball").SetPosition({0, 0, 0});
    t.Frames(2);
    Body().SetVelocity({c.speed, 0});
    // The wall's face is at x = 3, so the ball's centre stops at about 2.65. Speeds 6 and 3 get
    // there well within the 3 s and then rest against the wall without a second bump; at 0.5 the
    // ball covers 1.5 at most.
    t.RunFor(3);
    EXPECT_EQ(Played("bump"), c.bumps);
  }
  EXPECT_GT(t.Object("Ball").GetComponent<BallFeedback>()->BumpLoudness(6),
            t.Object("Ball").GetComponent<BallFeedback>()->BumpLoudness(3));
}

TEST_F(BallLook, TheTouchAndAHardBumpVibrateWithTheSoundOn) {
  for (int32_t sound : {StoreKeys::kSwitchOn, StoreKeys::kSwitchOff}) {
    SCOPED_TRACE(sound);
    t.prefs().SetInt(StoreKeys::kSound, sound);
    t.app.vibrations.clear();
    t.Object("Ball").GetComponent<BallFeedback>()->Touched();
    for (float speed : {6.0f, 3.0f}) {  // a hard bump, then a soft one
      t.Object("Ball").SetPosition({0, 0, 0});
      t.Frames(2);
      Body().SetVelocity({speed, 0});
      t.RunFor(3);
    }
    std::vector<int> expected;
    // The order counts: first the touch, then the bump at speed 6. The bump at 3 is heard but adds
    // no vibration, and with the sound off the list stays empty.
    if (sound == StoreKeys::kSwitchOn) expected = {BallFeedback::kTouchVibration, BallFeedback::kBumpVibration};
    EXPECT_EQ(t.app.vibrations, expected);
  }
}

TEST_F(BallLook, StoppingInTheOpenIsSilent) {
  Body().SetVelocity({0, 4});
  t.RunFor(0.5f);
  // The ball loses its whole speed here as it would at a wall, but about 2 units up in the open; a
  // fall in speed without a contact must not count as a bump.
  Body().SetVelocity({0, 0});
  t.RunFor(1);
  EXPECT_EQ(Played("bump"), 0);
}

}  // namespace
}  // namespace rollmaze
