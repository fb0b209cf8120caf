// Names echoed in messages: text stays, everything else is written as \xNN, long text is cut.

#include <gtest/gtest.h>

#include <string>

#include "platform/EchoText.h"

namespace rollmaze {
namespace {

TEST(EchoText, KeepsTextAndWritesEveryOtherByteAsHex) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Play Button", "Play Button"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb1", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb1"},  // 2, 3 and 4 bytes
      {"a\x01\x7f" "b", "a\\x01\\x7fb"},
      {"\xc2\x9b" "2J\xc2\xa0", "\\xc2\\x9b2J\xc2\xa0"},  // C1's CSI escaped, the no-break space after it kept
      {"\xc0\xaf", "\\xc0\\xaf"},                  // an overlong form
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},         // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xf5\x80\x80", "\\xf5\\x80\\x80"},         // leads that start no sequence at all
      {"\xf8\x80\x80", "\\xf8\\x80\\x80"},
      {"\xff\x80\x80", "\\xff\\x80\\x80"},
      {"\xe2\x82", "\\xe2\\x82"},                  // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(EchoText(c.in), c.out) << c.in;
}

TEST(EchoText, CutsLongTextAndSaysHowLongItWas) {
  std::string echoed = EchoText(std::string(1000, 'x'), 10);
  EXPECT_EQ(echoed.substr(0, 10), std::string(10, 'x'));
  EXPECT_NE(echoed.find("1000 bytes"), std::string::npos) << echoed;
}

}  // namespace
}  // namespace rollmaze
