#pragma once
// TouchInput: the first touch and the back key as the game reads them this frame.
// One in-memory state; the window backend and input scripts write it before the frame runs.
// Positions are screen pixels, origin bottom-left, y up.

#include "platform/Math.h"

namespace rollmaze {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class TouchInput {
 public:
  // 0 or 1: only the first touch is tracked.
  int touchCount() const { return down_ ? 1 : 0; }
  // The first touch; a default Touch when there is none.
  Touch GetTouch() const { return touch_; }
  bool backPressed() const { return back_; }

  // Sets the first touch for this frame. Ended and Cancelled touches count for this frame only.
  void SetTouch(Vec2 position, TouchPhase phase);
  void PressBack() { back_ = true; }
  // No touch from now on (a covering ad takes the finger).
  void Clear();
  // Called after each frame: a touch that ended goes away, one that stays is Stationary next frame
  // unless it is set again; the back key is released.
  void EndFrame();

 private:
  Touch touch_{};
  bool down_ = false;
  bool back_ = false;
};

}  // namespace rollmaze
