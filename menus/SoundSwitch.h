#pragma once
// The stored sound switch as the menu screens apply it to their audio source.

#include "platform/Handle.h"

namespace rollmaze {

class PreferenceStore;
class SceneObject;

// Enables the audio source of `audio` exactly when the stored "sound" switch reads on (2, or never stored) and
// returns whether it does. A gone object, or one without an audio source, only returns the switch.
bool FollowSoundSwitch(const Handle<SceneObject>& audio, const PreferenceStore& prefs);

}  // namespace rollmaze
