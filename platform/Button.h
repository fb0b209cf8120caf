#pragma once
// Button: a UI element that, when tapped, calls a method by name on a component of the scene.
// The scene binds it: the target object, the component's type name (empty: the first component of
// the target that has the method), the method, and whether the method receives the button's own
// object. A tap presses the topmost active button under the finger; it fires when the touch ends
// on the button it began on.

#include <string>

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

  // Calls the bound method. A binding that names no such target, component or method is reported
  // on stderr and does nothing.
  void Press();
  // A target that has no such method (or component) is a scene error at load.
  LoadProblem CheckLoaded() const override;
  // The last button in scene order (drawn on top) that is active, enabled, interactable and whose
  // element covers the screen point; nullptr when there is none.
  static Button* TopmostAt(Game& game, Vec2 screenPoint);
};

}  // namespace rollmaze
