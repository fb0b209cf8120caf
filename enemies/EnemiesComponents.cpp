#include "enemies/EnemiesComponents.h"

#include "platform/Registry.h"

namespace rollmaze {

void RegisterEnemiesComponents() {}

}  // namespace rollmaze
