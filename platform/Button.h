#pragma once
// Button: a UI element that, when tapped, calls a method by name on a component of the scene.
// The scene binds it: the target object, the component's type name (empty: the first component of
// the target that has the method), the method, and whether the method receives the button's own
// object. A tap presses the topmost active button under the finger; it fires when the touch ends
// on the button it began on.
//
// Keys reach buttons too: the back key presses the topmost button on show marked `backKey` (a
// screen's Back, a panel's close, the level's Pause), losing the window's focus presses the
// topmost one marked `focusLoss`, and ButtonFocus moves a keyboard focus over the `focusable` ones.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class Game;
class SceneObject;

class Button : public Component {
 public:
  static void Describe(Binder<Button>& b);

  Handle<SceneObject> target;
  std::string component;
  std::string method;
  bool passSelf = false;
  bool interactable = true;
  bool backKey = false;
  bool focusLoss = false;
  bool focusable = true;

  // Calls the bound method. A binding that names no such target, component or method is reported
  // on stderr and does nothing.
  void Press();
  // A target that has no such method (or component) is a scene error at load.
  LoadProblem CheckLoaded() const override;
  // The last button in scene order (drawn on top) that is active, enabled, interactable and whose
  // element covers the screen point; nullptr when there is none.
  static Button* TopmostAt(Game& game, Vec2 screenPoint);
  // Active, enabled and interactable, with an element that is not sliding out (or slid out) with
  // an animation: a player can see it, or is about to as it slides in.
  bool onShow() const;
  // Presses the last button in scene order that is on show and has `mark` set; nothing when
  // there is none.
  static void PressTopmostMarked(Game& game, bool Button::*mark);
  // Replaces `found` with the focusable buttons on show, in scene order; reusing one list keeps
  // a frame that asks from allocating.
  static void Focusable(Game& game, std::vector<Button*>& found);
};

}  // namespace rollmaze
