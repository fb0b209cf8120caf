#pragma once
// TouchQueue: the touches' changes as the window reported them, handed to the game frame by frame.
// A press and release inside one frame would otherwise never be seen as a press, so each frame
// takes at most one change of each touch, and at most one began, ended or cancelled of them all;
// a touch's moves merge into one while they wait.

#include <cstdint>
#include <deque>
#include <set>

#include "platform/TouchInput.h"

namespace rollmaze {

class TouchQueue {
 public:
  // A move replaces that touch's move still waiting, if its last waiting change is one.
  void Push(int64_t id, Vec2 position, TouchPhase phase);
  // Gives this frame's changes to `input`; nothing when the queue is empty (a held touch then
  // stays stationary on its own).
  void ApplyNext(TouchInput& input);
  // Drops the first press waiting in the queue with everything after it of that touch, and the
  // rest of that touch until it ends (the finger that closes an ad must not touch the game).
  // False when no press was waiting.
  bool DropPress();
  bool empty() const { return events_.empty(); }

 private:
  struct Event {
    int64_t id;
    Vec2 position;
    TouchPhase phase;
  };
  std::deque<Event> events_;
  std::set<int64_t> dropping_;
};

}  // namespace rollmaze
