// Vibration in a browser: the page vibrates the phone where the browser offers it.

#include <emscripten.h>

#include "platform/sdl/DesktopAppServices.h"

namespace rollmaze {

void VibrateDevice(int milliseconds) { EM_ASM({ Module.rollmazeVibrate($0); }, milliseconds); }

}  // namespace rollmaze
