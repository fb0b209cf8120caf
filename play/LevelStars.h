#pragma once
// The stars of a won level and the bests kept per level and mode: one star for the win, one for
// leaving no coin behind, one for finishing within the level's par time.

#include <cstdint>

namespace rollmaze {

class PreferenceStore;
class SceneObject;

inline constexpr int32_t kMaxStars = 3;

// Whether a run of `seconds` earns the time star. A par of 0 or less (or not finite) gives no time
// star; so does a time that is not finite.
bool WithinPar(double seconds, float parSeconds);

// 1 to 3 stars: the win, all coins, WithinPar.
int32_t WinStars(bool allCoins, double seconds, float parSeconds);

// The coins of `level` still to take: objects tagged "Coin" below it, active in the hierarchy,
// with an enabled collider (a taken coin's trigger is switched off at once).
int32_t CoinsLeft(const SceneObject& level);

// Stores `stars` and `milliseconds` as the level's bests in `mode` where they beat what is stored
// (more stars, less time); a best is never made worse. A stored value out of range (stars outside
// 1 to 3, a time below 1 ms) counts as none. Nothing is stored for an unknown mode, a negative
// level, stars outside 1 to 3 or a negative time.
void KeepBests(PreferenceStore& prefs, int32_t mode, int32_t level, int32_t stars, int32_t milliseconds);

// The stars of a mode over its first `levelCount` levels, as kept: the sum of the best stars, a
// stored value outside 1 to 3 counting as none. An unknown mode or a count of 0 or less: 0.
int32_t ModeStars(const PreferenceStore& prefs, int32_t mode, int32_t levelCount);

}  // namespace rollmaze
