/*
 * Applies a change to a map of integers in which a missing key counts as 0. Refused changes return
 * before anything is written; the others record the keys they affect in touched.
 */
#include "platform/PreferenceChange.h"

#include <algorithm>
#include <limits>

namespace rollmaze {
namespace {

int32_t ValueOf(const PreferenceValues& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? 0 : found->second;
}

}  // namespace

int32_t SaturatingSum(int32_t a, int32_t b) {
  // Widened first, as the int32 sum could overflow: 2147483647 + 1 clamps back to 2147483647.
  const int64_t sum = int64_t(a) + b;
  return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool ApplyPreferenceChange(const PreferenceChange& change, PreferenceValues& values,
                           std::set<std::string, std::less<>>& touched) {
  using Kind = PreferenceChange::Kind;
  switch (change.kind) {
    case Kind::Set:
      values[change.key] = change.value;
      break;
    case Kind::Add:
      if (change.onlyIf && ValueOf(values, change.key) != *change.onlyIf) return false;
      values[change.key] = SaturatingSum(ValueOf(values, change.key), change.value);
      break;
    case Kind::Remove:
      values.erase(change.key);
      break;
    case Kind::RemoveAll:
      // The keys must be collected before clear() forgets them.
      for (const auto& entry : values) touched.insert(entry.first);
      values.clear();
      return true;
    case Kind::Spend: {
      const int32_t balance = ValueOf(values, change.key);
      // A negative price would raise the balance; past this check the difference lies between 0
      // and balance, so it cannot overflow.
      if (change.value < 0 || balance < change.value) return false;
      values[change.key] = balance - change.value;
      values[change.boughtKey] = change.boughtValue;
      touched.insert(change.boughtKey);
      break;
    }
  }
  touched.insert(change.key);
  return true;
}

}  // namespace rollmaze
