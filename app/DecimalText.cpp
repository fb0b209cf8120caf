/*
 * Reads and writes decimal numbers through streams fixed to the classic locale. Parsing checks the
 * shape of the text before a stream sees it, and writing uses that same parser to test whether a
 * candidate reads back.
 */
#include "app/DecimalText.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace rollmaze {
namespace {

size_t Digits(std::string_view text, size_t i) {
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// The plain decimal shape, checked first: streams would also take '+', spaces and more.
bool IsDecimal(std::string_view text) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t whole = Digits(text, i);
  size_t end = whole;
  if (end < text.size() && text[end] == '.') end = Digits(text, end + 1);
  // The dot is not counted as a digit: ".25" gives 3 - 0 - 1 = 2 digits, while "-." gives 2 - 1 -
  // 1 = 0 and is refused.
  if (end - i - (end > whole ? 1 : 0) == 0) return false;  // no digit before the exponent
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t sign = end + 1 < text.size() && (text[end + 1] == '-' || text[end + 1] == '+') ? end + 2 : end + 1;
    end = Digits(text, sign);
    if (end == sign) return false;
  }
  return end == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsDecimal(text)) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (in.fail() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string ShortestDecimal(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  std::string text;
  for (int digits = 1; digits <= 9; ++digits) {  // 9 significant digits always read back
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << v;
    text = out.str();
    std::optional<double> back = ParseDecimal(text);
    // For 0.25f one digit gives 0.2 or 0.3, which is a different float, so the loop goes on and
    // stops at "0.25".
    if (back && float(*back) == v) break;
  }
  return text;
}

}  // namespace rollmaze
