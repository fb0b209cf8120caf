/*
 * Pins both directions of number text: ParseDecimal must take a whole plain decimal or return an
 * empty optional, and ShortestDecimal must write a float so that parsing it gives the same float
 * again.
 */
#include "app/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rollmaze {
namespace {

TEST(DecimalText, ReadsOnlyPlainDecimals) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // An empty {} means the text must be refused. "1e999" is well formed but too large for a double.
  const Case cases[] = {
      {"12", 12},     {"-0.5", -0.5}, {".25", 0.25}, {"3.", 3},      {"1e-3", 0.001}, {"2E+2", 200},
      {"", {}},       {"-", {}},      {".", {}},     {"+1", {}},     {" 1", {}},      {"1 ", {}},
      {"1e", {}},     {"1e+", {}},    {"e5", {}},    {"0x10", {}},   {"inf", {}},     {"nan", {}},
      {"1,5", {}},    {"1e999", {}},  {"--1", {}},   {"1.2.3", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    std::optional<double> v = ParseDecimal(c.text);
    ASSERT_EQ(v.has_value(), c.value.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.value);
    }
  }
}

TEST(DecimalText, WritesTheShortestTextThatReadsBack) {
  EXPECT_EQ(ShortestDecimal(0.1f), "0.1");
  EXPECT_EQ(ShortestDecimal(-2.5f), "-2.5");
  EXPECT_EQ(ShortestDecimal(0.0f), "0");
  EXPECT_EQ(ShortestDecimal(INFINITY), "inf");
  // 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is 16777216; 1e-38 is
  // subnormal.
  for (float v : {1.0f / 3, 16777217.0f, 1e-38f, 3.4e38f, -123.456f}) {
    std::optional<double> back = ParseDecimal(ShortestDecimal(v));
    ASSERT_TRUE(back) << ShortestDecimal(v);
    EXPECT_EQ(float(*back), v) << ShortestDecimal(v);
  }
}

}  // namespace
}  // namespace rollmaze
