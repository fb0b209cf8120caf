/*
 * Rounds a time up to whole tenths and splits that integer into minutes, seconds and tenths, so
 * that a carry such as 59.96 to "1:00.0" comes out right.
 */
#include "play/RunTimeText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace rollmaze {

namespace {

constexpr int64_t kMostTenths = 99 * 600 + 599;

}  // namespace

std::string RunTimeText(double seconds) {
  // The small subtraction keeps floating-point noise from adding a tenth: a product a hair above
  // 73 still gives 73, while 7.21 seconds gives 72.1 and rounds up to 73, "7.3".
  double tenths = std::isfinite(seconds) && seconds > 0 ? std::ceil(seconds * 10 - 1e-6) : 0;
  // Capped while still a double, since converting a value too large for int64_t would be
  // undefined.
  auto t = static_cast<int64_t>(std::fmin(tenths, static_cast<double>(kMostTenths)));
  char text[16];
  if (t < 600)
    std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(t / 10), static_cast<int>(t % 10));
  else
    std::snprintf(text, sizeof text, "%d:%02d.%d", static_cast<int>(t / 600), static_cast<int>(t / 10 % 60),
                  static_cast<int>(t % 10));
  return text;
}

}  // namespace rollmaze
