#include "play/PlayComponents.h"

#include "platform/Registry.h"

namespace rollmaze {

void RegisterPlayComponents() {}

}  // namespace rollmaze
