/*
 * Draws bounded random integers and writes links and log lines to the standard streams, each made
 * a single line first.
 */
#include "platform/AppServices.h"

#include <iostream>

namespace rollmaze {

int32_t AppServices::RandomInt(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the - 1: (0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int64_t> pick(minInclusive, int64_t(maxExclusive) - 1);
  return static_cast<int32_t>(pick(random_));
}

std::string SanitizeLogLine(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

void StdAppServices::OpenURL(const std::string& url) {
  std::cerr << "open link: " << SanitizeLogLine(url) << "\n";
}

void StdAppServices::Log(std::string_view line) { std::cout << SanitizeLogLine(line) << "\n" << std::flush; }

}  // namespace rollmaze
