#pragma once
// Text from content, scripts or the store, made fit to echo in a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace rollmaze {

// `text` with control bytes (C0, DEL and C1: U+0080 to U+009F) and bytes that are not valid UTF-8
// written as \xNN, cut after `maxBytes` of the original with "... (N bytes)" added. Printable
// output comes back unchanged, so echoing twice does no harm. Never fails.
std::string EchoText(std::string_view text, size_t maxBytes = 120);

}  // namespace rollmaze
