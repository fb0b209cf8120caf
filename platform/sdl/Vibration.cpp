// A desktop has nothing to vibrate.

#include "platform/sdl/DesktopAppServices.h"

namespace rollmaze {

void VibrateDevice(int milliseconds) { (void)milliseconds; }

}  // namespace rollmaze
