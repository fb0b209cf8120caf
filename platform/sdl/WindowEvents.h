#pragma once
// WindowEvents: everything the window reported since the last frame. The fingers on a touch screen
// (at most TouchInput::kMaxTouches, by their ids; more are not seen) and the left mouse button
// become touches (screen pixels, origin bottom-left, y up) in a TouchQueue; the mouse is one finger,
// not seen while a finger is down, and fingers are not seen while it is down. Escape and the Android back key are the back key; F11 toggles full
// screen. Other keys and game controllers (opened as they are plugged in) go to the game's
// KeyInput through GameKeys; a controller's B is the back key too. Losing focus or going to the
// background cancels a held touch and releases every key.

#include <cstdint>
#include <vector>

#include "platform/sdl/TouchQueue.h"

struct _SDL_GameController;

namespace rollmaze {

class Game;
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
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;
  // Handles every waiting event; keys and controllers go to `game`.
  WindowFrameEvents Poll(Game& game);

 private:
  struct Held {
    int64_t id;
    float x, y;  // the last point reported, window pixels
  };
  void Touch(int64_t id, float pixelX, float pixelY, TouchPhase phase);
  // The held finger `id`, or nothing when it is not followed.
  Held* Finger(int64_t id);
  void CancelTouches();
  void LoseFocus(Game& game, WindowFrameEvents& out);
  void Controller(int deviceIndex, bool added);

  SdlDisplay& display_;
  TouchQueue& touches_;
  bool mouseDown_ = false;
  std::vector<Held> fingers_;  // the mouse too, while it is down
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace rollmaze
