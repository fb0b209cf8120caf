#pragma once
// ButtonFocus: the keyboard's and gamepad's way through a screen's buttons. The first direction
// key or press key shows the focus on a button (the first of `first` on show, else the top-left
// one); direction keys move it to the nearest focusable button that way; the press key presses
// the focused button, as a tap would. `highlight`, a UI element drawn over the screen, is laid
// over the focused button while there is one and hidden otherwise. A touch hides the focus until
// the next key. When the focused button leaves the screen (a switch showing its other state, a
// panel closing), the focus moves to the button nearest to where it was.

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class Button;
class SceneObject;

class ButtonFocus : public Component {
 public:
  static void Describe(Binder<ButtonFocus>& b);

  Handle<SceneObject> highlight;  // a UiElement; missing: the focus works unseen
  std::vector<Handle<SceneObject>> first;  // the buttons to focus first, in order of preference
  float margin = 14;  // canvas units the highlight stands out around the button

  void OnBegin() override;
  // Reads this frame's keys, moves or presses the focus and lays the highlight over it.
  void OnFrame() override;
  // The button the focus is on while it shows (keys used since the last touch); else nullptr.
  Button* focused() const { return engaged_ ? focus_.get() : nullptr; }

 private:
  Button* Initial(const std::vector<Button*>& candidates) const;
  void ShowHighlight(const Button* button);

  Handle<Button> focus_;
  std::optional<Vec2> lastAt_;  // canvas centre of the last focused button
  std::vector<Button*> candidates_;  // kept between frames for its capacity
  bool engaged_ = false;  // keys have been used since the last touch
};

// The nearest of `candidates` from `from` in direction `direction` (a unit step on one axis),
// among those ahead and no more than twice as far aside as ahead; `from` itself when none lies
// that way. Distance across the direction counts double.
Button* NearestToward(const std::vector<Button*>& candidates, Button* from, Vec2 direction);
// The one of `candidates` whose centre is nearest to the canvas point; nullptr when there are none.
Button* NearestTo(const std::vector<Button*>& candidates, Vec2 point);

}  // namespace rollmaze
