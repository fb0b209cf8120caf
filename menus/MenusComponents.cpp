#include "menus/MenusComponents.h"

#include "platform/Registry.h"

namespace rollmaze {

void RegisterMenusComponents() {}

}  // namespace rollmaze
