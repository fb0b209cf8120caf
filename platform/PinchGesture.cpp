#include "platform/PinchGesture.h"

#include <algorithm>
#include <optional>
#include <vector>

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
      if (reported_ || !(share > 0 && share < 1) || Distance(*a, *b) >= start_ * share) return false;
      reported_ = true;
      return true;
    }
    tracking_ = false;
  }
  std::vector<Touch> down;
  for (const Touch& t : input.touches())
    if (Down(t)) down.push_back(t);
  if (down.size() < 2) return false;
  tracking_ = true;
  reported_ = false;
  a_ = down[0].id;
  b_ = down[1].id;
  start_ = Distance(down[0].position, down[1].position);
  return false;
}

}  // namespace rollmaze
