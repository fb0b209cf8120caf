#pragma once
// PinchGesture: two fingers drawn together. Fed every frame's touches, it follows the first two
// fingers down (in the order they began) from the frame both are on the screen, and reports the
// pinch once, on the frame their distance falls below `share` of the distance they began at; not
// again until one of the two lifts. Spreading them, one finger alone, or fingers lifted before the
// distance falls far enough report nothing. Two fingers that begin at one point never pinch.

#include <cstdint>

#include "platform/TouchInput.h"

namespace rollmaze {

class PinchGesture {
 public:
  // True on the frame the pinch is made. `share` outside (0, 1) never pinches.
  bool Update(const TouchInput& input, float share);

 private:
  bool tracking_ = false;
  bool reported_ = false;
  int64_t a_ = 0, b_ = 0;
  float start_ = 0;  // the pair's distance on its first frame, pixels
};

}  // namespace rollmaze
