#pragma once
// What every component on the ball does when the ball's trigger meets the finish or an enemy.
// The components differ only in their rating threshold, so the reaction lives here once. The
// first of the two decides the level (UI::Decide); once it is decided both do nothing.

#include <cstdint>
#include <string_view>

namespace rollmaze {

class Collider2D;
class Component;
class SceneObject;

// True when `other`'s own object carries `tag`.
bool HasTag(const Collider2D& other, std::string_view tag);

// Decides the level as won, halts `ball`'s body and logs "RatePanel", then opens the rating prompt
// of the live UI when "RatePanel" equals `ratingThreshold` and "Rate" is not 5, or else starts the
// UI's win routine hosted by `host`. Nothing once the level is decided. Without a live UI only the
// log line is written; a null `ball` or one without a body is not halted.
void ReachFinish(Component& host, SceneObject* ball, int32_t ratingThreshold);

// Decides the level as failed, halts `ball`, shows the touch on it (BallFeedback), logs "Fail" and
// starts the live UI's fail routine hosted by `host`. Nothing once the level is decided. Without a
// live UI it halts, shows and logs.
void HitEnemy(Component& host, SceneObject* ball);

}  // namespace rollmaze
