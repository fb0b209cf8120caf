/*
 * Ties the component classes of this folder to the type names under which the registry creates
 * them for scene data.
 */
#include "enemies/EnemiesComponents.h"

#include "enemies/EnemyAI.h"
#include "enemies/RaycastCollisions.h"
#include "enemies/WaveSpawner.h"
#include "platform/Registry.h"

namespace rollmaze {

void RegisterEnemiesComponents() {
  Registry& r = Registry::Global();
  r.Register<RaycastCollisions>("RaycastCollisions");
  r.Register<EnemyAI>("EnemyAI");
  r.Register<WaveSpawner>("WaveSpawner");
}

}  // namespace rollmaze
