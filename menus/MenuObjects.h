#pragma once
// Small null-safe helpers the menu screens share for the scene objects their fields refer to.
// A handle whose object is gone, or an index outside a list, is simply skipped, so a scene that
// lacks an object can never make a screen index outside its lists.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace rollmaze {

class PreferenceStore;
class SceneObject;

// The live object at `index` of `objects`; nullptr for an index outside the list or a gone object.
SceneObject* ObjectAt(const std::vector<Handle<SceneObject>>& objects, int32_t index);

// Sets the object's own active flag; a gone or null object is ignored.
void SetActive(SceneObject* object, bool active);
void SetActive(const Handle<SceneObject>& object, bool active);

// Whether the object exists and its own active flag is set.
bool IsActive(const SceneObject* object);

// The 0-based index named by a button whose name is an item's 1-based number in decimal
// ("1" -> 0). Anything else (empty, signs, spaces, other characters, a number too large for
// 32 bits) and any number outside 1 to `count` give nullopt.
std::optional<int32_t> ItemIndex(std::string_view name, size_t count);

// Enables the audio source of `audio` exactly when the stored "sound" switch reads on (2) and
// returns whether it does. A gone object, or one without an audio source, only returns the switch.
bool FollowSoundSwitch(const Handle<SceneObject>& audio, const PreferenceStore& prefs);

}  // namespace rollmaze
