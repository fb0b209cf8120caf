#pragma once
// Every key of the persistent store, named once. Keys are exact texts: case and spaces count
// ("Totel Amount" is the coin balance as the store has always called it).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rollmaze::StoreKeys {

// Game mode chosen for play: 1 classic, 2 timed, 3 enemies.
inline constexpr std::string_view kModeSelection = "Mode Selection";
// 0-based index of the level to play.
inline constexpr std::string_view kLevelID = "LevelID";
// 0-based index of the ball design to play with.
inline constexpr std::string_view kBallNumber = "BallNumber";
// Coin balance.
inline constexpr std::string_view kTotelAmount = "Totel Amount";
// Unlock counters: 0-based index of the highest open level of each mode.
inline constexpr std::string_view kUnlockedLevelStandard = "UnlockedLevelStandard";
inline constexpr std::string_view kUnlockedLevelTime = "UnlockedLevelTime";
inline constexpr std::string_view kUnlockedLevelEnemy = "UnlockedLevelEnemy";
// Audio switches (kSwitchOn / kSwitchOff).
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kMusic = "music";
// Steering switch: kSwitchOn when the device's tilt steers the ball, else the finger.
inline constexpr std::string_view kTilt = "tilt";
// Next-button presses that time the rating prompt.
inline constexpr std::string_view kRatePanel = "RatePanel";
// kRated once the player has been sent to the store page.
inline constexpr std::string_view kRate = "Rate";
// Wins since the last video advertisement.
inline constexpr std::string_view kAds = "Ads";
// Left after a second-slot interstitial closed; nothing reads it.
inline constexpr std::string_view kSaveme = "saveme";
// Ball locks to open from the first ball on.
inline constexpr std::string_view kUnlockBall = "Unlock Ball";

// Switch values: only exactly kSwitchOn counts as on.
inline constexpr int32_t kSwitchOn = 2;
inline constexpr int32_t kSwitchOff = 3;
// "Rate" holds this once the player went to rate the game.
inline constexpr int32_t kRated = 5;

// Game modes as stored under kModeSelection.
inline constexpr int32_t kModeClassic = 1;
inline constexpr int32_t kModeTimed = 2;
inline constexpr int32_t kModeEnemy = 3;

// Ownership keys of ball designs 1 to 11: ball N is owned when its key holds N.
inline constexpr std::array<std::string_view, 11> kBallOwnership = {
    "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven"};

// The unlock counter key of a mode (1, 2, 3); "" for any other mode.
constexpr std::string_view UnlockCounterKey(int32_t mode) {
  switch (mode) {
    case kModeClassic: return kUnlockedLevelStandard;
    case kModeTimed: return kUnlockedLevelTime;
    case kModeEnemy: return kUnlockedLevelEnemy;
    default: return {};
  }
}

// The word that names a mode in its per-mode keys ("Standard", "Time", "Enemy"); "" for any
// other mode.
constexpr std::string_view ModeKeyWord(int32_t mode) {
  auto counter = UnlockCounterKey(mode);
  return counter.empty() ? counter : counter.substr(std::string_view("UnlockedLevel").size());
}

// `prefix` + the mode's word + the 1-based level number; "" for an unknown mode or a negative
// level index.
inline std::string PerLevelKey(std::string_view prefix, int32_t mode, int32_t level) {
  auto word = ModeKeyWord(mode);
  if (word.empty() || level < 0) return {};
  return std::string(prefix).append(word).append(std::to_string(int64_t{level} + 1));
}

// Best stars of a level in a mode (1 to 3; missing: never won), by 0-based level index:
// "BestStarsStandard1" is the first level of mode 1.
inline std::string BestStarsKey(int32_t mode, int32_t level) { return PerLevelKey("BestStars", mode, level); }

// Best winning time of a level in a mode, in milliseconds (missing: never won): "BestTimeEnemy12"
// is the twelfth level of mode 3.
inline std::string BestTimeKey(int32_t mode, int32_t level) { return PerLevelKey("BestTime", mode, level); }

// The ownership key of ball design `ball` (1-based, 1 to 11); "" outside that range.
constexpr std::string_view BallOwnershipKey(int32_t ball) {
  return ball >= 1 && ball <= static_cast<int32_t>(kBallOwnership.size()) ? kBallOwnership[ball - 1]
                                                                           : std::string_view{};
}

}  // namespace rollmaze::StoreKeys
