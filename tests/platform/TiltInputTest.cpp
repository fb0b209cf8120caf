// The steering a tilt gives: nothing inside the dead zone, in proportion beyond it, full speed at
// most, and across the jump of beta from 180 to -180.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/TiltInput.h"

namespace rollmaze {
namespace {

constexpr float kDead = TiltInput::kDeadZoneDegrees;
constexpr float kFull = TiltInput::kFullTiltDegrees;

TEST(TiltInput, SteersByTheTurnFromTheRestAngle) {
  struct Case {
    const char* what;
    Vec2 rest, now;  // {gamma, beta}
    Vec2 steer;
  };
  const Case cases[] = {
      {"at rest", {5, 30}, {5, 30}, {0, 0}},
      {"inside the dead zone", {5, 30}, {5 + kDead * 0.9f, 30}, {0, 0}},
      {"right edge lowered halfway", {5, 30}, {5 + kDead + kFull / 2, 30}, {0.5f, 0}},
      {"top edge lowered all the way", {5, 30}, {5, 30 - kDead - kFull}, {0, 1}},
      {"top edge raised past full", {0, 30}, {0, 30 + 3 * kFull}, {0, -1}},
      {"beta across its jump", {0, 175}, {0, -175}, {0, -(10 - kDead) / kFull}},
  };
  for (const Case& c : cases) {
    Vec2 s = TiltInput::Steer(c.rest, c.now);
    EXPECT_NEAR(s.x, c.steer.x, 1e-4) << c.what;
    EXPECT_NEAR(s.y, c.steer.y, 1e-4) << c.what;
  }
}

TEST(TiltInput, ADiagonalTiltIsNoFasterThanFull) {
  Vec2 s = TiltInput::Steer({0, 0}, {40, -40});
  EXPECT_NEAR(std::hypot(s.x, s.y), 1, 1e-4);
  EXPECT_NEAR(s.x, s.y, 1e-4);
}

TEST(TiltInput, KeepsTheLatestFiniteReading) {
  TiltInput tilt;
  EXPECT_FALSE(tilt.reading());
  tilt.Set(30, -5);
  tilt.Set(NAN, 2);
  tilt.Set(10, INFINITY);
  ASSERT_TRUE(tilt.reading());
  EXPECT_EQ(tilt.reading()->x, -5);
  EXPECT_EQ(tilt.reading()->y, 30);
}

}  // namespace
}  // namespace rollmaze
