#include "platform/sdl/WindowEvents.h"

#include <SDL.h>

#include "platform/sdl/SdlDisplay.h"

namespace rollmaze {

void WindowEvents::Touch(float pixelX, float pixelY, TouchPhase phase) {
  lastX_ = pixelX;
  lastY_ = pixelY;
  touches_.Push({pixelX, display_.pixelSize().y - pixelY}, phase);
}

void WindowEvents::CancelTouch() {
  if (!mouseDown_ && !fingerDown_) return;
  mouseDown_ = fingerDown_ = false;
  Touch(lastX_, lastY_, TouchPhase::Cancelled);
}

WindowFrameEvents WindowEvents::Poll() {
  WindowFrameEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Vec2 perPoint = display_.pixelsPerPoint();
    Vec2 pixels = display_.pixelSize();
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) out.back = true;
        if (e.key.keysym.sym == SDLK_F11) display_.ToggleFullScreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        mouseDown_ = true;
        Touch(e.button.x * perPoint.x, e.button.y * perPoint.y, TouchPhase::Began);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        Touch(e.motion.x * perPoint.x, e.motion.y * perPoint.y, TouchPhase::Moved);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        Touch(e.button.x * perPoint.x, e.button.y * perPoint.y, TouchPhase::Ended);
        break;
      case SDL_FINGERDOWN:
        if (fingerDown_ || mouseDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        Touch(e.tfinger.x * pixels.x, e.tfinger.y * pixels.y, TouchPhase::Began);
        break;
      case SDL_FINGERMOTION:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
        Touch(e.tfinger.x * pixels.x, e.tfinger.y * pixels.y, TouchPhase::Moved);
        break;
      case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        Touch(e.tfinger.x * pixels.x, e.tfinger.y * pixels.y, TouchPhase::Ended);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          out.focusLost = true;
          out.focusGained = false;
          CancelTouch();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.focusGained = true;
          out.focusLost = false;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.focusLost = true;
        out.focusGained = false;
        CancelTouch();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.focusGained = true;
        out.focusLost = false;
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace rollmaze
