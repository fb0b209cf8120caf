#include "paths/PathsComponents.h"

#include "platform/Registry.h"

namespace rollmaze {

void RegisterPathsComponents() {}

}  // namespace rollmaze
