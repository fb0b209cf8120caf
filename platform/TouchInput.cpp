/*
 * Keeps the touches in a list and, beside it, a separate copy of the first touch, whose phase can
 * differ once a gesture begins. SetTouch updates both before the frame reads them; EndFrame then
 * drops or ages them.
 */
#include "platform/TouchInput.h"

#include <algorithm>

namespace rollmaze {
namespace {

bool Ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

}  // namespace

Touch* TouchInput::Find(int64_t id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

bool TouchInput::SetTouch(int64_t id, Vec2 position, TouchPhase phase) {
  if (Touch* kept = Find(id)) {
    kept->position = position;
    kept->phase = phase;
    if (following_ && firstId_ == id) firstView_ = *kept;
    return true;
  }
  if (touches_.size() >= kMaxTouches) return false;
  const bool first = touches_.empty();
  if (!first && following_) {
    following_ = false;
    // A first touch that already ended this frame keeps Ended, so its release still counts.
    if (!Ends(firstView_.phase)) firstView_.phase = TouchPhase::Cancelled;
  }
  touches_.push_back({position, phase, id});
  if (first) {
    first_ = following_ = true;
    firstId_ = id;
    firstView_ = touches_.back();
  }
  return true;
}

void TouchInput::Clear() {
  touches_.clear();
  first_ = following_ = false;
  firstView_ = {};
}

void TouchInput::EndFrame() {
  back_ = false;
  std::erase_if(touches_, [](const Touch& t) { return Ends(t.phase); });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  if (!first_) return;
  // A cancelled view lasts one frame; fingers still in touches_ keep a later touch from becoming
  // first.
  if (!following_ || Ends(firstView_.phase)) {
    first_ = following_ = false;
    firstView_ = {};
    return;
  }
  firstView_.phase = TouchPhase::Stationary;
}

}  // namespace rollmaze
