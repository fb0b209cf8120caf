/*
 * Drains SDL's event queue once per call of Poll and sorts the events three ways: touches into the
 * TouchQueue, keys and pads straight to the game, and quit, back and focus into the returned
 * struct. Mouse and fingers both pass through Touch, which keeps the list of what is held down.
 * That list and mouseDown_ decide which pointer is listened to, and CancelTouches empties both
 * when focus goes.
 */
#include "platform/sdl/WindowEvents.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/Game.h"
#include "platform/sdl/GameKeys.h"
#include "platform/sdl/SdlDisplay.h"

namespace rollmaze {

namespace {

// The mouse's touch: it is never down with a finger, so it cannot clash with a finger's id.
constexpr int64_t kMouse = -1;

}  // namespace

// Follows an id from Began to Ended or Cancelled; other changes of an id not followed are ignored,
// as are a second Began and one beyond the limit. Held keeps y as measured from the top, and only
// the queue gets it flipped: 100 in a window 720 high becomes 620.
void WindowEvents::Touch(int64_t id, float pixelX, float pixelY, TouchPhase phase) {
  Held* held = Finger(id);
  if (phase == TouchPhase::Began) {
    if (held || fingers_.size() >= TouchInput::kMaxTouches) return;
    held = &fingers_.emplace_back(Held{id, pixelX, pixelY});
  }
  if (!held) return;
  held->x = pixelX;
  held->y = pixelY;
  touches_.Push(id, {pixelX, display_.pixelSize().y - pixelY}, phase);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
    std::erase_if(fingers_, [id](const Held& h) { return h.id == id; });
}

WindowEvents::Held* WindowEvents::Finger(int64_t id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Held& h) { return h.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

void WindowEvents::CancelTouches() {
  mouseDown_ = false;
  while (!fingers_.empty()) {
    // A copy, because Touch erases the entry from fingers_. That erasing is also what ends the
    // loop.
    const Held last = fingers_.back();
    Touch(last.id, last.x, last.y, TouchPhase::Cancelled);
  }
}

WindowEvents::~WindowEvents() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Losing focus and being minimized may both be reported for one action; the second call finds no
// touch left to cancel. Clearing focusGained keeps only the latest change when both happen in one
// Poll.
void WindowEvents::LoseFocus(Game& game, WindowFrameEvents& out) {
  out.focusLost = true;
  out.focusGained = false;
  CancelTouches();
  game.keys().LoseFocus();
}

// When a controller is added, `which` is the device index that SDL_GameControllerOpen expects.
void WindowEvents::Controller(int which, bool added) {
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
    // Read again for each event, since one handled earlier in this loop, such as F11, can change
    // the window's size.
    Vec2 perPoint = display_.pixelsPerPoint();
    Vec2 pixels = display_.pixelSize();
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Holding a key makes SDL repeat its KEYDOWN; only the first press counts, or a held F11
        // would keep toggling.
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
        ApplyPadAxis(game, e.caxis.axis, e.caxis.value / 32767.0f);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as a mouse with this id; without the test one finger would
        // arrive twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !fingers_.empty()) break;
        mouseDown_ = true;
        Touch(kMouse, e.button.x * perPoint.x, e.button.y * perPoint.y, TouchPhase::Began);
        break;
      case SDL_MOUSEMOTION:
        // After CancelTouches the button may still be physically down, but its moves and release
        // are ignored until a new press.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        Touch(kMouse, e.motion.x * perPoint.x, e.motion.y * perPoint.y, TouchPhase::Moved);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        Touch(kMouse, e.button.x * perPoint.x, e.button.y * perPoint.y, TouchPhase::Ended);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (mouseDown_) break;
        // Fingers come as fractions of the window and the mouse in points: 0.25 of 800 pixels and
        // point 100 at 2 pixels per point both give 200.
        Touch(e.tfinger.fingerId, e.tfinger.x * pixels.x, e.tfinger.y * pixels.y,
              e.type == SDL_FINGERDOWN     ? TouchPhase::Began
              : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                           : TouchPhase::Ended);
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
