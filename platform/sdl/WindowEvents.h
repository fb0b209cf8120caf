#pragma once
// WindowEvents: everything the window reported since the last frame. The left mouse button and
// the first finger on a touch screen become the first touch (screen pixels, origin bottom-left,
// y up) in a TouchQueue; Escape and the Android back key are the back key; F11 toggles full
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
  void Touch(float pixelX, float pixelY, TouchPhase phase);
  void CancelTouch();
  void LoseFocus(Game& game, WindowFrameEvents& out);
  void Controller(int deviceIndex, bool added);

  SdlDisplay& display_;
  TouchQueue& touches_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  float lastX_ = 0, lastY_ = 0;
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace rollmaze
