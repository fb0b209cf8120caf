/*
 * Lets the scene loader create UI under the name "UI".
 */
#include "screens/ScreensComponents.h"

#include "platform/Registry.h"
#include "screens/UI.h"

namespace rollmaze {

void RegisterScreensComponents() { Registry::Global().Register<UI>("UI"); }

}  // namespace rollmaze
