/*
 * Ties the scene type name "MoverBlock" to its component class.
 */
#include "obstacles/movers/MoversComponents.h"

#include "obstacles/movers/MoverBlock.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterMoversComponents() { Registry::Global().Register<MoverBlock>("MoverBlock"); }

}  // namespace rollmaze
