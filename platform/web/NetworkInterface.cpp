// Network reachability in a browser: what the browser says of its connection.

#include <emscripten.h>

#include "platform/sdl/DesktopAppServices.h"

namespace rollmaze {

bool HasNetworkInterface() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

}  // namespace rollmaze
