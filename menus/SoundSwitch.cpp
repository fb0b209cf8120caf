/*
 * Reads the stored switch first and returns that value on every path, so the result does not
 * depend on whether an audio source was reached.
 */
#include "menus/SoundSwitch.h"

#include "platform/AudioSource.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "play/AudioSwitches.h"
#include "play/StoreKeys.h"

namespace rollmaze {

bool FollowSoundSwitch(const Handle<SceneObject>& audio, const PreferenceStore& prefs) {
  bool on = SwitchReadsOn(prefs, StoreKeys::kSound);
  if (SceneObject* object = audio.get())
    if (auto* source = object->GetComponent<AudioSource>()) source->SetEnabled(on);
  return on;
}

}  // namespace rollmaze
