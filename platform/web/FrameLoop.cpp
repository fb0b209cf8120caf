// The browser's frame loop: the page's animation frame calls each frame, and the stored progress
// goes to the browser's storage after every frame that wrote it.

#include "app/FrameLoop.h"

#include <emscripten.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace rollmaze {
namespace {

std::optional<FrameLoop> running;

// status: the game's exit status, -1 after an error.
void Stop(int status, const std::string& why) {
  emscripten_cancel_main_loop();
  EM_ASM({ Module.rollmazeStopped($0, UTF8ToString($1)); }, status, why.c_str());
}

void Step() {
  try {
    if (std::optional<int> status = running->frame()) Stop(*status, "exit status " + std::to_string(*status));
  } catch (const std::exception& e) {
    std::cerr << "rollmaze: error: " << e.what() << "\n";
    Stop(-1, e.what());
  }
  EM_ASM({ Module.rollmazeAfterFrame(); });
}

}  // namespace

int RunFrameLoop(const FrameLoop& loop) {
  running = loop;
  // Never returns: what the caller's frame refers to must not live on its stack.
  emscripten_set_main_loop(Step, 0, true);
  return 0;
}

}  // namespace rollmaze

// The state dump of the running game as JSON text, valid until the next call; empty before the
// first frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RollmazeStateDump() {
  static std::string text;
  text = rollmaze::running ? rollmaze::running->state() : "";
  return text.c_str();
}

// The device's tilt in degrees, as the page's orientation events give it.
extern "C" EMSCRIPTEN_KEEPALIVE void RollmazeTilt(float beta, float gamma) {
  if (rollmaze::running && rollmaze::running->tilt) rollmaze::running->tilt(beta, gamma);
}

// The strips of the screen a notch or home bar covers, in the canvas's pixels, as the page's
// safe-area insets give them.
extern "C" EMSCRIPTEN_KEEPALIVE void RollmazeSafeInsets(float top, float bottom) {
  if (rollmaze::running && rollmaze::running->safeInsets) rollmaze::running->safeInsets({top, bottom});
}
