// KeyInput: direction keys from several sources, the stick's dead zone, presses and focus loss.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/KeyInput.h"

namespace rollmaze {
namespace {

TEST(KeyInput, HeldKeysSteerInWholeStepsAndDiagonalsAreNoLongerThanOne) {
  KeyInput k;
  k.SetKey(GameKey::Right, 0, true);
  EXPECT_FLOAT_EQ(k.steer().x, 1);
  EXPECT_FLOAT_EQ(k.steer().y, 0);
  k.SetKey(GameKey::Up, 0, true);
  EXPECT_NEAR(std::hypot(k.steer().x, k.steer().y), 1, 1e-6);
  EXPECT_NEAR(k.steer().x, k.steer().y, 1e-6);
  k.SetKey(GameKey::Left, 1, true);  // right and left cancel
  EXPECT_FLOAT_EQ(k.steer().x, 0);
  EXPECT_FLOAT_EQ(k.steer().y, 1);
}

TEST(KeyInput, AKeyStaysHeldUntilEverySourceOfItIsUp) {
  KeyInput k;
  k.SetKey(GameKey::Up, 0, true);  // the arrow
  k.SetKey(GameKey::Up, 1, true);  // W
  k.SetKey(GameKey::Up, 0, false);
  EXPECT_TRUE(k.held(GameKey::Up));
  k.SetKey(GameKey::Up, 1, false);
  EXPECT_FALSE(k.held(GameKey::Up));
  k.SetKey(GameKey::Up, 32, true);  // no such source
  k.SetKey(GameKey::Up, -1, true);
  EXPECT_FALSE(k.held(GameKey::Up));
}

TEST(KeyInput, PressedOnlyInTheFrameTheKeyWentDown) {
  KeyInput k;
  k.SetKey(GameKey::Press, 2, true);
  EXPECT_TRUE(k.pressed(GameKey::Press));
  k.EndFrame();
  EXPECT_FALSE(k.pressed(GameKey::Press));
  k.SetKey(GameKey::Press, 4, true);  // a second key on one already held is no new press
  EXPECT_FALSE(k.pressed(GameKey::Press));
  // Down and up within one frame still counts as a press.
  KeyInput quick;
  quick.SetKey(GameKey::Down, 0, true);
  quick.SetKey(GameKey::Down, 0, false);
  EXPECT_TRUE(quick.pressed(GameKey::Down));
}

TEST(KeyInput, TheStickSteersWithKeysUpAndRestsInItsDeadZone) {
  struct Case {
    Vec2 stick;
    Vec2 steer;
  };
  const Case cases[] = {
      {{0.1f, -0.15f}, {0, 0}},  // inside the dead zone
      {{1, 0}, {1, 0}},
      {{0, -0.6f}, {0, -0.5f}},  // (0.6 - 0.2) / 0.8
      {{5, 0}, {1, 0}},          // clamped
      {{NAN, 1}, {0, 1}},        // not a number counts as 0
  };
  for (const Case& c : cases) {
    KeyInput k;
    k.SetStick(c.stick);
    EXPECT_NEAR(k.steer().x, c.steer.x, 1e-5) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(k.steer().y, c.steer.y, 1e-5) << c.stick.x << "," << c.stick.y;
  }
  KeyInput k;
  k.SetStick({0, -1});
  k.SetKey(GameKey::Right, 0, true);  // keys win over the stick
  EXPECT_FLOAT_EQ(k.steer().x, 1);
  EXPECT_FLOAT_EQ(k.steer().y, 0);
}

TEST(KeyInput, LosingFocusReleasesEverythingAndSaysSoForOneFrame) {
  KeyInput k;
  k.SetKey(GameKey::Left, 0, true);
  k.SetStick({0, 1});
  k.LoseFocus();
  EXPECT_TRUE(k.focusLost());
  EXPECT_FALSE(k.held(GameKey::Left));
  EXPECT_FLOAT_EQ(k.steer().y, 0);
  k.EndFrame();
  EXPECT_FALSE(k.focusLost());
}

}  // namespace
}  // namespace rollmaze
