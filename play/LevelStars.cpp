/*
 * Works out a win's stars from the coins left in the scene and the run's time, and keeps the bests
 * for each mode and level in the preference store, from which ModeStars adds up a mode's total.
 */
#include "play/LevelStars.h"

#include <cmath>

#include "platform/Collider2D.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "play/StoreKeys.h"

namespace rollmaze {

namespace {

int32_t CountCoins(const SceneObject& object) {
  int32_t left = 0;
  for (const auto& child : object.children()) {
    // An inactive child is skipped with everything below it.
    if (!child->activeInHierarchy()) continue;
    const Collider2D* collider = child->GetComponent<Collider2D>();
    if (child->tag() == "Coin" && collider && collider->enabled()) ++left;
    left += CountCoins(*child);
  }
  return left;
}

}  // namespace

bool WithinPar(double seconds, float parSeconds) {
  // The limit itself counts: 30.0 seconds against a par of 30 earns the star.
  return std::isfinite(parSeconds) && parSeconds > 0 && std::isfinite(seconds) && seconds <= parSeconds;
}

int32_t WinStars(bool allCoins, double seconds, float parSeconds) {
  return 1 + (allCoins ? 1 : 0) + (WithinPar(seconds, parSeconds) ? 1 : 0);
}

int32_t CoinsLeft(const SceneObject& level) { return CountCoins(level); }

void KeepBests(PreferenceStore& prefs, int32_t mode, int32_t level, int32_t stars, int32_t milliseconds) {
  std::string starsKey = StoreKeys::BestStarsKey(mode, level);
  std::string timeKey = StoreKeys::BestTimeKey(mode, level);
  if (starsKey.empty() || stars < 1 || stars > kMaxStars || milliseconds < 0) return;
  int32_t bestStars = prefs.GetInt(starsKey, 0);
  // Stars and time are kept apart and may come from different runs: 3 stars in 30 s, then 1 star
  // in 20 s, leaves 3 stars and 20 s. An out-of-range value is replaced, as a stored 7 would
  // otherwise block every later result.
  if (bestStars < 1 || bestStars > kMaxStars || stars > bestStars) prefs.SetInt(starsKey, stars);
  int32_t bestTime = prefs.GetInt(timeKey, 0);
  if (bestTime < 1 || milliseconds < bestTime) prefs.SetInt(timeKey, milliseconds);
}

int32_t ModeStars(const PreferenceStore& prefs, int32_t mode, int32_t levelCount) {
  int32_t total = 0;
  for (int32_t level = 0; level < levelCount; ++level) {
    std::string key = StoreKeys::BestStarsKey(mode, level);
    if (key.empty()) return 0;
    int32_t best = prefs.GetInt(key, 0);
    if (best >= 1 && best <= kMaxStars) total += best;
  }
  return total;
}

}  // namespace rollmaze
