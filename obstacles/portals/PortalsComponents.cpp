/*
 * Ties the scene type name "Portal" to the class that implements it.
 */
#include "obstacles/portals/PortalsComponents.h"

#include "obstacles/portals/Portal.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterPortalsComponents() { Registry::Global().Register<Portal>("Portal"); }

}  // namespace rollmaze
