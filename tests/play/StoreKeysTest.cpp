// The keys that depend on a stored number: unlock counters by mode, ownership marks by ball.

#include <gtest/gtest.h>

#include <utility>

#include "play/StoreKeys.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;

// Pins down how stored numbers turn into key names. Modes count from 1 to 3 and balls from 1 to
// 11, while a level is stored from 0 and named from 1, so level 119 ends in "120". Numbers outside
// those ranges give an empty key.
TEST(StoreKeys, UnlockCounterByMode) {
  EXPECT_EQ(keys::UnlockCounterKey(1), "UnlockedLevelStandard");
  EXPECT_EQ(keys::UnlockCounterKey(2), "UnlockedLevelTime");
  EXPECT_EQ(keys::UnlockCounterKey(3), "UnlockedLevelEnemy");
  for (int32_t other : {0, 4, -1, 2147483647}) EXPECT_TRUE(keys::UnlockCounterKey(other).empty()) << other;
}

TEST(StoreKeys, OwnershipByBall) {
  EXPECT_EQ(keys::BallOwnershipKey(1), "One");
  EXPECT_EQ(keys::BallOwnershipKey(7), "Seven");
  EXPECT_EQ(keys::BallOwnershipKey(11), "Eleven");
  for (int32_t other : {0, 12, -1}) EXPECT_TRUE(keys::BallOwnershipKey(other).empty()) << other;
}

TEST(StoreKeys, BestStarsAndTimeByModeAndLevel) {
  EXPECT_EQ(keys::BestStarsKey(1, 0), "BestStarsStandard1");
  EXPECT_EQ(keys::BestStarsKey(2, 119), "BestStarsTime120");
  EXPECT_EQ(keys::BestTimeKey(3, 11), "BestTimeEnemy12");
  // The sum needs more than 32 bits: adding one to 2147483647 as an int32_t would overflow.
  EXPECT_EQ(keys::BestTimeKey(1, 2147483647), "BestTimeStandard2147483648");
  // Each pair breaks one bound: a mode below 1, a mode above 3, a negative level.
  for (auto [mode, level] : {std::pair{0, 0}, {4, 1}, {1, -1}}) {
    EXPECT_TRUE(keys::BestStarsKey(mode, level).empty()) << mode << " " << level;
    EXPECT_TRUE(keys::BestTimeKey(mode, level).empty()) << mode << " " << level;
  }
}

}  // namespace
}  // namespace rollmaze
