/*
 * Gathers the bounds and null checks of the menu screens, so that a lookup by ObjectAt can be
 * passed straight to SetActive.
 */
#include "menus/MenuObjects.h"

#include "platform/SceneObject.h"

namespace rollmaze {

SceneObject* ObjectAt(const std::vector<Handle<SceneObject>>& objects, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(index)].get();
}

void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const Handle<SceneObject>& object, bool active) { SetActive(object.get(), active); }

// A missing object counts as inactive here.
bool IsActive(const SceneObject* object) { return object && object->activeSelf(); }

}  // namespace rollmaze
