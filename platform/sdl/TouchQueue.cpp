/*
 * Holds touch changes in arrival order between the window and the game. Push adds or merges them,
 * ApplyNext hands over the front of the queue once a frame, and DropPress removes a press and may
 * mark its id so that Push swallows what is still to come.
 */
#include "platform/sdl/TouchQueue.h"

#include <algorithm>
#include <array>

namespace rollmaze {
namespace {

bool Ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }
bool Moves(TouchPhase p) { return p == TouchPhase::Moved; }

}  // namespace

void TouchQueue::Push(int64_t id, Vec2 position, TouchPhase phase) {
  if (dropping_.contains(id)) {
    if (Ends(phase)) dropping_.erase(id);
    return;
  }
  auto last = std::find_if(events_.rbegin(), events_.rend(), [id](const Event& e) { return e.id == id; });
  if (Moves(phase) && last != events_.rend() && Moves(last->phase)) {
    last->position = position;
    return;
  }
  events_.push_back({id, position, phase});
}

void TouchQueue::ApplyNext(TouchInput& input) {
  // The ids changed this frame: at most the fingers the window keeps, and the mouse.
  std::array<int64_t, TouchInput::kMaxTouches + 1> changed{};
  size_t count = 0;
  bool phaseChanged = false;
  while (!events_.empty() && count < changed.size()) {
    const Event& e = events_.front();
    const bool changes = !Moves(e.phase);
    // Stops rather than skips, so the order holds: with A Began, B Moved, A Moved waiting, this
    // frame gives the first two and the next frame the third.
    if (std::find(changed.begin(), changed.begin() + count, e.id) != changed.begin() + count ||
        (changes && phaseChanged))
      return;
    changed[count++] = e.id;
    phaseChanged = phaseChanged || changes;
    input.SetTouch(e.id, e.position, e.phase);
    events_.pop_front();
  }
}

bool TouchQueue::DropPress() {
  auto press =
      std::find_if(events_.begin(), events_.end(), [](const Event& e) { return e.phase == TouchPhase::Began; });
  if (press == events_.end()) return false;
  const int64_t id = press->id;
  const bool ended = std::any_of(press, events_.end(), [id](const Event& e) { return e.id == id && Ends(e.phase); });
  // An end already waiting is erased below, and a remembered id would then swallow the next touch
  // that uses it.
  if (!ended) dropping_.insert(id);
  events_.erase(std::remove_if(press, events_.end(), [id](const Event& e) { return e.id == id; }), events_.end());
  return true;
}

}  // namespace rollmaze
