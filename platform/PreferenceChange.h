#pragma once
// PreferenceChange: one change to the stored integers, kept as what it does so that it can be
// applied again on values another process has changed meanwhile.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace rollmaze {

using PreferenceValues = std::map<std::string, int32_t, std::less<>>;

struct PreferenceChange {
  enum class Kind { Set, Add, Remove, RemoveAll, Spend };
  Kind kind = Kind::Set;
  std::string key;
  int32_t value = 0;               // Set: the value; Add: the delta; Spend: the price
  std::optional<int32_t> onlyIf;   // Add: only when the key holds this
  std::string boughtKey;           // Spend: written with boughtValue when paid
  int32_t boughtValue = 0;

  static PreferenceChange Of(Kind kind, std::string key = {}, int32_t value = 0) {
    PreferenceChange change;
    change.kind = kind;
    change.key = std::move(key);
    change.value = value;
    return change;
  }
};

// a + b, held within the int32 range.
int32_t SaturatingSum(int32_t a, int32_t b);

// Applies the change to values; returns false when its condition does not hold (an Add whose
// onlyIf differs, a Spend the balance cannot pay), leaving values as they were. Sums saturate at
// the int32 range. Adds to `touched` every key it may have changed.
bool ApplyPreferenceChange(const PreferenceChange& change, PreferenceValues& values,
                           std::set<std::string, std::less<>>& touched);

}  // namespace rollmaze
