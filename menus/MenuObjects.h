#pragma once
// Small null-safe helpers the menu screens share for the scene objects their fields refer to.
// A handle whose object is gone, or an index outside a list, is simply skipped, so a scene that
// lacks an object can never make a screen index outside its lists.

#include <cstdint>
#include <vector>

#include "platform/Handle.h"

namespace rollmaze {

class SceneObject;

// The live object at `index` of `objects`; nullptr for an index outside the list or a gone object.
SceneObject* ObjectAt(const std::vector<Handle<SceneObject>>& objects, int32_t index);

// Sets the object's own active flag; a gone or null object is ignored.
void SetActive(SceneObject* object, bool active);
void SetActive(const Handle<SceneObject>& object, bool active);

// A carousel arrow live (it pages) or spent, at the end of its list: dimmed, with its children, and
// passed by taps and the key focus. A null object, or one without a button, is ignored.
void ShowCarouselArrow(SceneObject* arrow, bool live);

// Whether the object exists and its own active flag is set.
bool IsActive(const SceneObject* object);

}  // namespace rollmaze
