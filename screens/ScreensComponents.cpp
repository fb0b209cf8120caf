#include "screens/ScreensComponents.h"

#include "platform/Registry.h"

namespace rollmaze {

void RegisterScreensComponents() {}

}  // namespace rollmaze
