/*
 * Parses a button's whole name strictly into a list index, bounded by the size of the caller's
 * list.
 */
#include "menus/ItemNumber.h"

#include <charconv>

namespace rollmaze {

std::optional<int32_t> ItemIndex(std::string_view name, size_t count) {
  // from_chars would accept a leading minus, so a digit must come first; "07" still passes and
  // gives 6.
  if (name.empty() || name.front() < '0' || name.front() > '9') return std::nullopt;
  int32_t number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (number < 1 || static_cast<size_t>(number) > count) return std::nullopt;
  return number - 1;
}

}  // namespace rollmaze
