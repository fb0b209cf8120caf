// What the page tells the game: its back navigation is the phone's back key, and leaving the tab
// is losing the window's focus. Both enter as SDL events, so the game reads them as on a desktop.

#include <SDL.h>
#include <emscripten.h>

namespace {

void Push(SDL_Event e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void RollmazeBack() {
  SDL_Event e{};
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  Push(e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  Push(e);
}

// gained: 1 when the tab is shown again, 0 when it is left.
extern "C" EMSCRIPTEN_KEEPALIVE void RollmazeFocus(int gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
}
