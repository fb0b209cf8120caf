#pragma once
// The one way a stored counter is raised: read with default 0, add 1, write back. A counter at the
// largest stored value stays there rather than wrapping (an edited store may hold it).

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace rollmaze {

// Raises `key` by one, saturating at INT32_MAX, and returns the value written.
inline int32_t RaiseStoredCounter(PreferenceStore& prefs, std::string_view key) {
  int32_t value = prefs.GetInt(key, 0);
  if (value < std::numeric_limits<int32_t>::max()) ++value;
  prefs.SetInt(key, value);
  return value;
}

}  // namespace rollmaze
