#pragma once
// What every component on the ball does when the ball's trigger meets the finish or an enemy.
// The components differ only in their rating threshold, so the reaction lives here once.

#include <cstdint>
#include <string_view>

namespace rollmaze {

class Collider2D;
class Component;

// True when `other`'s own object carries `tag`.
bool HasTag(const Collider2D& other, std::string_view tag);

// Logs "RatePanel", then opens the rating prompt of the live UI when "RatePanel" equals
// `ratingThreshold` and "Rate" is not 5, or else starts the UI's win routine hosted by `host`.
// Without a live UI only the log line is written.
void ReachFinish(Component& host, int32_t ratingThreshold);

// Logs "Fail" and starts the live UI's fail routine hosted by `host`; without a live UI only logs.
void HitEnemy(Component& host);

}  // namespace rollmaze
