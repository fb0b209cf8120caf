/*
 * Holds touch events in arrival order between Push and ApplyNext, which hands over one per call,
 * so a press, move and release take three calls.
 */
#include "platform/sdl/TouchQueue.h"

#include <algorithm>

namespace rollmaze {
namespace {

bool Ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

}  // namespace

void TouchQueue::Push(Vec2 position, TouchPhase phase) {
  if (dropping_) {
    if (Ends(phase)) dropping_ = false;
    return;
  }
  if (phase == TouchPhase::Moved && !events_.empty() && events_.back().phase == TouchPhase::Moved) {
    events_.back().position = position;
    return;
  }
  events_.push_back({position, phase});
}

void TouchQueue::ApplyNext(TouchInput& input) {
  if (events_.empty()) return;
  Event e = events_.front();
  events_.pop_front();
  input.SetTouch(e.position, e.phase);
}

bool TouchQueue::DropPress() {
  auto press =
      std::find_if(events_.begin(), events_.end(), [](const Event& e) { return e.phase == TouchPhase::Began; });
  if (press == events_.end()) return false;
  // Checked before the erase, which removes the evidence. If the press has no end queued, Push
  // swallows its later events up to and including the end.
  dropping_ = std::none_of(press, events_.end(), [](const Event& e) { return Ends(e.phase); });
  events_.erase(press, events_.end());
  return true;
}

}  // namespace rollmaze
