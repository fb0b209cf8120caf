/*
 * Enters the path and follower component types in the global registry under their text names.
 */
#include "paths/PathsComponents.h"

#include "paths/FollowPath.h"
#include "paths/PathDefinition.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterPathsComponents() {
  Registry& r = Registry::Global();
  r.Register<PathDefinition>("PathDefinition");
  r.Register<FollowPath>("FollowPath");
}

}  // namespace rollmaze
