#pragma once
// WindowEvents: everything the window reported since the last frame. The left mouse button and
// the first finger on a touch screen become the first touch (screen pixels, origin bottom-left,
// y up) in a TouchQueue; Escape and the Android back key are the back key; F11 toggles full
// screen. Losing focus or going to the background cancels a held touch.

#include <cstdint>

#include "platform/sdl/TouchQueue.h"

namespace rollmaze {

class SdlDisplay;

struct WindowFrameEvents {
  bool quit = false;  // the window was closed (or the program was asked to end)
  bool back = false;  // the back key went down
  // The last change of focus, if any: lost (or gone to the background), or gained again.
  bool focusLost = false;
  bool focusGained = false;
};

class WindowEvents {
 public:
  WindowEvents(SdlDisplay& display, TouchQueue& touches) : display_(display), touches_(touches) {}
  // Handles every waiting event.
  WindowFrameEvents Poll();

 private:
  void Touch(float pixelX, float pixelY, TouchPhase phase);
  void CancelTouch();

  SdlDisplay& display_;
  TouchQueue& touches_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  float lastX_ = 0, lastY_ = 0;
};

}  // namespace rollmaze
