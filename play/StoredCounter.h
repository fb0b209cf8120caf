#pragma once
// The one way a stored counter is raised: one added to the stored value (default 0) inside the
// store, so that another run's raise in between is kept. A counter at the largest stored value
// stays there rather than wrapping (an edited store may hold it).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace rollmaze {

// Raises `key` by one, saturating at INT32_MAX, and returns the value now held; with onlyFrom,
// only when the stored value is *onlyFrom (a counter another run raised already stays as it is).
inline int32_t RaiseStoredCounter(PreferenceStore& prefs, std::string_view key,
                                  std::optional<int32_t> onlyFrom = std::nullopt) {
  return prefs.AddInt(key, 1, onlyFrom);
}

}  // namespace rollmaze
