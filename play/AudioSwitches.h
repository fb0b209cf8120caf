#pragma once
// How the stored "sound" and "music" switches read: a switch never stored is on (a first run
// plays sound), a stored one is on only when it holds exactly kSwitchOn (2); 3 and any other
// value read off.

#include <string_view>

#include "platform/PreferenceStore.h"
#include "play/StoreKeys.h"

namespace rollmaze {

inline bool SwitchReadsOn(const PreferenceStore& prefs, std::string_view key) {
  return prefs.GetInt(key, StoreKeys::kSwitchOn) == StoreKeys::kSwitchOn;
}

}  // namespace rollmaze
