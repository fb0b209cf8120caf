#pragma once
// SafeInsets: the strips at the screen's top and bottom that a phone's notch, rounded corners or
// home bar may cover, in screen pixels. The UI keeps its edge groups clear of them.

namespace rollmaze {

struct SafeInsets {
  float top = 0;
  float bottom = 0;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

}  // namespace rollmaze
