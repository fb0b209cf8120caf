/*
 * Drains SDL's event queue at each Poll and sorts it: quit, back and focus come back as flags,
 * keys and pads go to the game, pointer events go to the touch queue. Mouse and finger share one
 * touch, so whichever goes down first blocks the other until it is released or cancelled. Touch
 * converts and records each position, and the record gives CancelTouch a place to end at.
 */
#include "platform/sdl/WindowEvents.h"

#include <SDL.h>

#include <iostream>

#include "platform/Game.h"
#include "platform/sdl/GameKeys.h"
#include "platform/sdl/SdlDisplay.h"

namespace rollmaze {

// SDL measures y downwards, so it is flipped: in a window 1920 pixels high, y 100 becomes 1820.
void WindowEvents::Touch(float pixelX, float pixelY, TouchPhase phase) {
  lastX_ = pixelX;
  lastY_ = pixelY;
  touches_.Push({pixelX, display_.pixelSize().y - pixelY}, phase);
}

// Clearing the down flags makes Poll ignore the rest of the held press, its release included,
// until a new press starts.
void WindowEvents::CancelTouch() {
  if (!mouseDown_ && !fingerDown_) return;
  mouseDown_ = fingerDown_ = false;
  Touch(lastX_, lastY_, TouchPhase::Cancelled);
}

WindowEvents::~WindowEvents() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Each focus change overwrites the one before, so a loss and then a gain in one Poll report only
// the gain; the touch is cancelled all the same.
void WindowEvents::LoseFocus(Game& game, WindowFrameEvents& out) {
  out.focusLost = true;
  out.focusGained = false;
  CancelTouch();
  game.keys().LoseFocus();
}

void WindowEvents::Controller(int which, bool added) {
  // On arrival `which` is the device index, which is what opening needs.
  if (added) {
    if (SDL_GameController* c = SDL_GameControllerOpen(which))
      controllers_.push_back(c);
    else
      std::cerr << "cannot open the game controller: " << SDL_GetError() << "\n";
    return;
  }
  // On removal `which` is the instance id, not the device index.
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != which) continue;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    return;
  }
}

WindowFrameEvents WindowEvents::Poll(Game& game) {
  WindowFrameEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Read anew for each event, because F11 earlier in the same loop may have changed the display.
    Vec2 perPoint = display_.pixelsPerPoint();
    Vec2 pixels = display_.pixelSize();
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key repeats its down event; only the first counts.
        if (e.key.repeat) break;
        if (IsBackKey(e.key.keysym.sym))
          out.back = out.back || e.type == SDL_KEYDOWN;
        else
          ApplyKey(game, e.key.keysym.sym, e.type == SDL_KEYDOWN);
        if (e.key.keysym.sym == SDLK_F11 && e.type == SDL_KEYDOWN) display_.ToggleFullScreen();
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        Controller(e.cdevice.which, e.type == SDL_CONTROLLERDEVICEADDED);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (IsBackButton(e.cbutton.button))
          out.back = out.back || e.type == SDL_CONTROLLERBUTTONDOWN;
        else
          ApplyPadButton(game, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // The highest axis value, 32767, becomes 1.0.
        ApplyPadAxis(game, e.caxis.axis, e.caxis.value / 32767.0f);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        mouseDown_ = true;
        // Mouse positions are in window points: with 2 pixels per point, x 100 becomes 200.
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
        // Finger positions run from 0 to 1 across the window, so x 0.5 on a width of 1080 pixels
        // is 540.
        Touch(e.tfinger.x * pixels.x, e.tfinger.y * pixels.y, TouchPhase::Began);
        break;
      case SDL_FINGERMOTION:
        // A second finger's moves and release must not steer or end the first one's touch.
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
          LoseFocus(game, out);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.focusGained = true;
          out.focusLost = false;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        LoseFocus(game, out);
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
