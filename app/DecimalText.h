#pragma once
// Decimal numbers as text, read and written the same in every locale and with every standard
// library (libc++ 14, the browser build's, has no floating-point std::from_chars or to_chars).

#include <optional>
#include <string>
#include <string_view>

namespace rollmaze {

// The number the whole of `text` spells: an optional '-', digits with an optional '.' fraction,
// an optional exponent ("12", "-0.5", ".25", "1e-3"). nullopt for anything else: empty text,
// spaces, '+', hexadecimal, "inf", "nan", or a value beyond a double's range.
std::optional<double> ParseDecimal(std::string_view text);

// The shortest decimal text that reads back as exactly `v` when rounded to a float, so 0.1f is
// "0.1", not "0.10000000149011612". Non-finite values give "nan", "inf" or "-inf".
std::string ShortestDecimal(float v);

}  // namespace rollmaze
