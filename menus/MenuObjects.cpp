#include "menus/MenuObjects.h"

#include <charconv>

#include "platform/AudioSource.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "play/StoreKeys.h"

namespace rollmaze {

SceneObject* ObjectAt(const std::vector<Handle<SceneObject>>& objects, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(index)].get();
}

void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const Handle<SceneObject>& object, bool active) { SetActive(object.get(), active); }

bool IsActive(const SceneObject* object) { return object && object->activeSelf(); }

std::optional<int32_t> ItemIndex(std::string_view name, size_t count) {
  if (name.empty() || name.front() < '0' || name.front() > '9') return std::nullopt;
  int32_t number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (number < 1 || static_cast<size_t>(number) > count) return std::nullopt;
  return number - 1;
}

bool FollowSoundSwitch(const Handle<SceneObject>& audio, const PreferenceStore& prefs) {
  bool on = prefs.GetInt(StoreKeys::kSound, 0) == StoreKeys::kSwitchOn;
  if (SceneObject* object = audio.get())
    if (auto* source = object->GetComponent<AudioSource>()) source->SetEnabled(on);
  return on;
}

}  // namespace rollmaze
