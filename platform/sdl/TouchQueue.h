#pragma once
// TouchQueue: the first touch's changes as the window reported them, handed to the game one step a
// frame. A press and release inside one frame would otherwise never be seen as a press, so each
// frame takes at most one began, ended or cancelled, with the moves before it merged into one.

#include <deque>

#include "platform/TouchInput.h"

namespace rollmaze {

class TouchQueue {
 public:
  // A move right after a move replaces it.
  void Push(Vec2 position, TouchPhase phase);
  // Gives the next step to `input`; nothing when the queue is empty (a held touch then stays
  // stationary on its own).
  void ApplyNext(TouchInput& input);
  // Drops the first press waiting in the queue with everything after it, and the rest of that
  // press until it ends (the finger that closes an ad must not touch the game). False when no
  // press was waiting.
  bool DropPress();
  bool empty() const { return events_.empty(); }

 private:
  struct Event {
    Vec2 position;
    TouchPhase phase;
  };
  std::deque<Event> events_;
  bool dropping_ = false;
};

}  // namespace rollmaze
