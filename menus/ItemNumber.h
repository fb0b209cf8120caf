#pragma once
// Level and ball buttons are named by their item's 1-based number in decimal; the screens store
// the 0-based index.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rollmaze {

// The 0-based index named by a button whose name is an item's 1-based number in decimal
// ("1" -> 0). Anything else (empty, signs, spaces, other characters, a number too large for
// 32 bits) and any number outside 1 to `count` give nullopt.
std::optional<int32_t> ItemIndex(std::string_view name, size_t count);

}  // namespace rollmaze
