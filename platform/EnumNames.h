#pragma once
// Names of an enumeration's values as scene files write them, in the order of their numbers
// 0, 1, 2, ... Declare next to the enumeration, inside namespace rollmaze:
//   enum class SpawnState { SPAWNING, WAITING, COUNTING };
//   ROLLMAZE_ENUM_NAMES(SpawnState, "SPAWNING", "WAITING", "COUNTING");

#include <string_view>

namespace rollmaze {

template <class E>
struct EnumNames;

#define ROLLMAZE_ENUM_NAMES(Enum, ...)                         \
  template <>                                                  \
  struct EnumNames<Enum> {                                     \
    static constexpr std::string_view names[] = {__VA_ARGS__}; \
  }

}  // namespace rollmaze
