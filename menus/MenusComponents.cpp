/*
 * Puts the four menu screens into the global registry, each under a string equal to its class
 * name; a new screen needs its own line here.
 */
#include "menus/MenusComponents.h"

#include "menus/BallSelection.h"
#include "menus/LevelS_UI.h"
#include "menus/MainMenus.h"
#include "menus/ModeSelection.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterMenusComponents() {
  Registry::Global().Register<MainMenus>("MainMenus");
  Registry::Global().Register<ModeSelection>("ModeSelection");
  Registry::Global().Register<LevelS_UI>("LevelS_UI");
  Registry::Global().Register<BallSelection>("BallSelection");
}

}  // namespace rollmaze
