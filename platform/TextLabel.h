#pragma once
// TextLabel: text on the UI canvas, centred on the object's position (or aligned within the
// object's UiElement rectangle when it has one). fontSize is in canvas units.

#include <string>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;

enum class TextAlignment { Left, Center, Right };
ROLLMAZE_ENUM_NAMES(TextAlignment, "Left", "Center", "Right");

class TextLabel : public Component {
 public:
  static void Describe(Binder<TextLabel>& b);

  std::string text;
  float fontSize = 60;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  bool bold = true;
};

}  // namespace rollmaze
