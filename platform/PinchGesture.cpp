/*
 * Tracks a pair of touches by id across calls: Update either measures the pair it holds or,
 * lacking one, picks a new pair.
 */
#include "platform/PinchGesture.h"

#include <optional>

namespace rollmaze {
namespace {

bool Down(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled; }

std::optional<Vec2> DownAt(const TouchInput& input, int64_t id) {
  for (const Touch& t : input.touches())
    if (t.id == id && Down(t)) return t.position;
  return std::nullopt;
}

}  // namespace

bool PinchGesture::Update(const TouchInput& input, float share) {
  if (tracking_) {
    const std::optional<Vec2> a = DownAt(input, a_), b = DownAt(input, b_);
    if (a && b) {
      // With start_ 200 and share 0.5, 100 pixels is not yet a pinch and 99 is; a NaN share fails
      // the range test.
      if (reported_ || !(share > 0 && share < 1) || Distance(*a, *b) >= start_ * share) return false;
      reported_ = true;
      return true;
    }
    // Falls through, so two fingers still down can form a new pair this frame.
    tracking_ = false;
  }
  const Touch* pair[2] = {nullptr, nullptr};
  for (const Touch& t : input.touches()) {
    if (!Down(t)) continue;
    pair[pair[0] ? 1 : 0] = &t;
    if (pair[1]) break;
  }
  if (!pair[1]) return false;
  tracking_ = true;
  reported_ = false;
  a_ = pair[0]->id;
  b_ = pair[1]->id;
  start_ = Distance(pair[0]->position, pair[1]->position);
  return false;
}

}  // namespace rollmaze
