// The keys that depend on a stored number: unlock counters by mode, ownership marks by ball.

#include <gtest/gtest.h>

#include "play/StoreKeys.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;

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

}  // namespace
}  // namespace rollmaze
