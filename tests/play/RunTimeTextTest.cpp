// How a run's time is written for the player.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play/RunTimeText.h"

namespace rollmaze {
namespace {

// Rounding comes before the split into minutes: 59.95 becomes 60.0 and is written 1:00.0.
// Negative, infinite and NaN times give 0.0, and huge ones stop at 99:59.9.
TEST(RunTimeText, TenthsRoundedUpMinutesFromSixtySeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (Case c : {Case{0, "0.0"}, Case{7.3, "7.3"}, Case{7.31, "7.4"}, Case{14.7, "14.7"}, Case{59.95, "1:00.0"},
                 Case{62.5, "1:02.5"}, Case{3599.9, "59:59.9"}, Case{-2, "0.0"}, Case{std::nan(""), "0.0"},
                 Case{inf, "0.0"}, Case{-inf, "0.0"}, Case{1e300, "99:59.9"}})
    EXPECT_EQ(RunTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace rollmaze
