/*
 * Ties the scene type name "Hole" to its component class.
 */
#include "obstacles/holes/HolesComponents.h"

#include "obstacles/holes/Hole.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterHolesComponents() { Registry::Global().Register<Hole>("Hole"); }

}  // namespace rollmaze
