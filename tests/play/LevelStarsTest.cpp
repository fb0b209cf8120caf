// The stars of a won level, the bests kept per level and mode, and the stored counters that never
// wrap.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/Collider2D.h"
#include "platform/PreferenceStore.h"
#include "play/LevelStars.h"
#include "play/StoreKeys.h"
#include "play/StoredCounter.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(LevelStars, AModesStarsAreTheSumOfItsKeptBests) {
  TestGame t;
  PreferenceStore& prefs = t.prefs();
  prefs.SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeEnemy, 0), 3);
  prefs.SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeEnemy, 4), 2);
  prefs.SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeEnemy, 5), 7);  // out of range: none
  prefs.SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeEnemy, 9), 3);  // beyond the levels counted
  prefs.SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeClassic, 1), 3);  // another mode
  EXPECT_EQ(ModeStars(prefs, StoreKeys::kModeEnemy, 6), 5);
  EXPECT_EQ(ModeStars(prefs, StoreKeys::kModeEnemy, 0), 0);
  EXPECT_EQ(ModeStars(prefs, StoreKeys::kModeEnemy, -3), 0);
  EXPECT_EQ(ModeStars(prefs, 4, 6), 0);
}

TEST(LevelStars, OneForTheWinOneForTheCoinsOneForThePar) {
  struct Case {
    bool allCoins;
    double seconds;
    float par;
    int32_t stars;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {false, 30, 20, 1}, {true, 30, 20, 2}, {false, 20, 20, 2}, {true, 19.9, 20, 3},
      // No par, or a par or time that cannot be compared, gives no time star.
      {true, 1, 0, 2},    {true, 1, -5, 2},  {true, 1, nan, 2},   {true, std::nan(""), 20, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WinStars(c.allCoins, c.seconds, c.par), c.stars) << c.allCoins << " " << c.seconds << " " << c.par;
}

TEST(LevelStars, CoinsLeftCountsOnlyCoinsStillToTake) {
  TestGame t;
  t.AddScene("S", R"({"objects": [{"name": "Level", "children": [
    {"name": "Coins", "children": [
      {"name": "A", "tag": "Coin", "components": [{"type": "CircleCollider2D", "isTrigger": true}]},
      {"name": "Taken", "tag": "Coin", "components": [{"type": "CircleCollider2D", "isTrigger": true}]},
      {"name": "Hidden", "tag": "Coin", "active": false,
       "components": [{"type": "CircleCollider2D", "isTrigger": true}]},
      {"name": "Plain", "components": [{"type": "CircleCollider2D", "isTrigger": true}]}]}]}]})");
  t.Load("S");
  EXPECT_EQ(CoinsLeft(t.Object("Level")), 2);
  t.Object("Level/Coins/Taken").GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(CoinsLeft(t.Object("Level")), 1);
}

TEST(LevelStars, BestsAreKeptPerLevelAndModeAndNeverMadeWorse) {
  auto prefs = PreferenceStore::InMemory();
  struct Run {
    int32_t mode, level, stars, ms;
    int32_t bestStars, bestMs;  // of that level and mode afterwards
  };
  const Run runs[] = {
      {1, 0, 2, 30000, 2, 30000},
      {1, 0, 1, 20000, 2, 20000},  // fewer stars but faster: each best on its own
      {1, 0, 3, 25000, 3, 20000},
      {2, 0, 1, 40000, 1, 40000},  // another mode starts afresh
      {1, 4, 1, 50000, 1, 50000},  // so does another level
      {1, 0, 1, 90000, 3, 20000},
  };
  for (const Run& r : runs) {
    KeepBests(*prefs, r.mode, r.level, r.stars, r.ms);
    EXPECT_EQ(prefs->GetInt(StoreKeys::BestStarsKey(r.mode, r.level), 0), r.bestStars);
    EXPECT_EQ(prefs->GetInt(StoreKeys::BestTimeKey(r.mode, r.level), 0), r.bestMs);
  }
  EXPECT_EQ(prefs->GetInt("BestStarsStandard1", 0), 3);
  EXPECT_EQ(prefs->GetInt("BestTimeTime1", 0), 40000);
  EXPECT_EQ(prefs->GetInt("BestTimeStandard5", 0), 50000);
}

TEST(LevelStars, OutOfRangeValuesAreNeitherStoredNorTrusted) {
  auto prefs = PreferenceStore::InMemory();
  for (auto [mode, level, stars, ms] : {std::array{0, 0, 2, 100}, {4, 0, 2, 100}, {1, -1, 2, 100}, {1, 0, 0, 100},
                                        {1, 0, 4, 100}, {1, 0, 2, -1}})
    KeepBests(*prefs, mode, level, stars, ms);
  EXPECT_TRUE(prefs->All().empty());
  // An edited store: stars beyond three and a time of 0 count as no best at all.
  prefs->SetInt("BestStarsEnemy2", 9);
  prefs->SetInt("BestTimeEnemy2", 0);
  KeepBests(*prefs, 3, 1, 1, 70000);
  EXPECT_EQ(prefs->GetInt("BestStarsEnemy2", 0), 1);
  EXPECT_EQ(prefs->GetInt("BestTimeEnemy2", 0), 70000);
}

TEST(StoredCounter, RaisesByOneAndStopsAtTheLargestValue) {
  auto prefs = PreferenceStore::InMemory();
  struct Case {
    std::optional<int32_t> stored;
    int32_t raised;
  };
  for (Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{41, 42}, Case{-3, -2}, Case{kMax - 1, kMax}, Case{kMax, kMax}}) {
    prefs->DeleteAll();
    if (c.stored) prefs->SetInt("Totel Amount", *c.stored);
    EXPECT_EQ(RaiseStoredCounter(*prefs, "Totel Amount"), c.raised) << c.stored.value_or(-100);
    EXPECT_EQ(prefs->GetInt("Totel Amount", 0), c.raised);
  }
}

}  // namespace
}  // namespace rollmaze
