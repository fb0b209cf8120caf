/*
 * Keeps the touch between frames: EndFrame drops a finished one and turns any other into
 * Stationary until SetTouch overwrites it.
 */
#include "platform/TouchInput.h"

namespace rollmaze {

void TouchInput::SetTouch(Vec2 position, TouchPhase phase) {
  touch_ = {position, phase};
  down_ = true;
}

void TouchInput::Clear() {
  touch_ = {};
  down_ = false;
}

void TouchInput::EndFrame() {
  back_ = false;
  if (!down_) return;
  if (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Cancelled) return Clear();
  touch_.phase = TouchPhase::Stationary;
}

}  // namespace rollmaze
