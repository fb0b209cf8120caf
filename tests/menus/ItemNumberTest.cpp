// Button names as item numbers.

#include <gtest/gtest.h>

#include "menus/ItemNumber.h"

namespace rollmaze {
namespace {

// Checks that ItemIndex turns a button name into a zero-based index and yields nullopt for
// anything that is not a plain number from 1 to the count.
TEST(ItemIndex, OnlyPlainDecimalNumbersFromOneToTheCountName) {
  struct Case {
    const char* name;
    std::optional<int32_t> index;
  };
  // Leading zeros are accepted; 2147483648 is one above the int32_t maximum.
  for (Case c : {Case{"1", 0}, Case{"11", 10}, Case{"007", 6}, Case{"12", std::nullopt}, Case{"0", std::nullopt},
                 Case{"-1", std::nullopt}, Case{"+1", std::nullopt}, Case{" 1", std::nullopt},
                 Case{"1 ", std::nullopt}, Case{"1a", std::nullopt}, Case{"", std::nullopt},
                 Case{"Ball", std::nullopt}, Case{"2147483648", std::nullopt}, Case{"1.0", std::nullopt}})
    EXPECT_EQ(ItemIndex(c.name, 11), c.index) << '"' << c.name << '"';
  EXPECT_EQ(ItemIndex("1", 0), std::nullopt);
}

}  // namespace
}  // namespace rollmaze
