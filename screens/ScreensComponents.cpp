/*
 * Ties each component class to the type name that scene files use for it, through the one global
 * registry.
 */
#include "screens/ScreensComponents.h"

#include "platform/Registry.h"
#include "screens/LevelGoals.h"
#include "screens/UI.h"
#include "screens/WinSummary.h"

namespace rollmaze {

void RegisterScreensComponents() {
  Registry::Global().Register<UI>("UI");
  Registry::Global().Register<LevelGoals>("LevelGoals");
  Registry::Global().Register<WinSummary>("WinSummary");
}

}  // namespace rollmaze
