#pragma once
// TouchInput: the touches and the back key as the game reads them this frame.
// One in-memory state; the window backend and input scripts write it before the frame runs.
// Positions are screen pixels, origin bottom-left, y up.
//
// Every finger is kept by its id, at most kMaxTouches of them. Most of the game reads only the
// first touch: the one that began while no other touch was kept. A touch that begins while the
// first touch is down turns the touches into a gesture (a pinch, say): the first touch is
// Cancelled that frame, and no touch is first again until every finger has lifted, so a second
// finger never steers nor presses a button. With one finger the first touch is simply that finger.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace rollmaze {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  int64_t id = 0;
};

class TouchInput {
 public:
  static constexpr size_t kMaxTouches = 10;

  // 0 or 1: whether there is a first touch this frame (every finger is in touches()).
  int touchCount() const { return first_ ? 1 : 0; }
  // The first touch; a default Touch when there is none.
  Touch GetTouch() const { return firstView_; }
  // Every kept touch this frame, the first touch among them, in the order they began. A touch the
  // gesture took from the first place keeps its own phase here.
  std::span<const Touch> touches() const { return touches_; }
  bool backPressed() const { return back_; }

  // Sets touch `id` for this frame, in any phase. An id not kept starts a touch in the phase given
  // (one first seen moving is down from then on); when kMaxTouches are kept a new id is ignored and
  // false comes back. Ended and Cancelled touches count for this frame only.
  bool SetTouch(int64_t id, Vec2 position, TouchPhase phase);
  // Touch 0: the first touch of a caller that plays one finger.
  void SetTouch(Vec2 position, TouchPhase phase) { SetTouch(0, position, phase); }
  void PressBack() { back_ = true; }
  // No touch from now on (a covering ad takes the fingers).
  void Clear();
  // Called after each frame: a touch that ended goes away, one that stays is Stationary next frame
  // unless it is set again; the back key is released.
  void EndFrame();

 private:
  Touch* Find(int64_t id);

  std::vector<Touch> touches_;
  Touch firstView_{};
  bool first_ = false;      // firstView_ is shown this frame
  bool following_ = false;  // firstView_ follows touch firstId_ (not once a gesture took it)
  int64_t firstId_ = 0;
  bool back_ = false;
};

}  // namespace rollmaze
