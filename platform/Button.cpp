/*
 * Turns a button press into a call of a method found by name on the target object, and finds which
 * buttons can be pressed or focused. Press and CheckLoaded share one lookup, so a binding accepted
 * at load time is found by the same rules when pressed. The searches walk the object tree and test
 * the button's state anew each time.
 */
#include "platform/Button.h"

#include <iostream>

#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"

namespace rollmaze {

void Button::Describe(Binder<Button>& b) {
  b.Field("target", &Button::target)
      .Field("component", &Button::component)
      .Field("method", &Button::method)
      .Field("passSelf", &Button::passSelf)
      .Field("interactable", &Button::interactable)
      .Field("backKey", &Button::backKey)
      .Field("focusLoss", &Button::focusLoss)
      .Field("focusable", &Button::focusable);
}

namespace {

struct Bound {
  Component* component = nullptr;
  const MethodOps<Component>* method = nullptr;
};

// The first component of the target (of the named type, when one is named) with the method in a
// form the button can call: with or without the button when it passes itself, else without.
Bound FindBound(const SceneObject& to, const std::string& component, const std::string& method, bool passSelf) {
  for (const auto& c : to.components()) {
    const ComponentType* type = c->type();
    if (!type || (!component.empty() && type->name != component)) continue;
    const MethodOps<Component>* m = type->FindMethod(method);
    // A method that only takes the button is passed over when passSelf is off, and the search goes
    // on with the next component.
    if (m && (m->call || (passSelf && m->callWith))) return {c.get(), m};
  }
  return {};
}

}  // namespace

void Button::Press() {
  SceneObject* to = target.get();
  if (!to) {
    std::cerr << "button '" << object().path() << "': its target no longer exists\n";
    return;
  }
  Bound bound = FindBound(*to, component, method, passSelf);
  // The form taking the button wins when passSelf is set; if the method lacks it, the plain call
  // below is used.
  if (bound.method && passSelf && bound.method->callWith) return bound.method->callWith(*bound.component, object());
  if (bound.method && bound.method->call) return bound.method->call(*bound.component);
  std::cerr << "button '" << object().path() << "': no method '" << method << "'"
            << (passSelf ? " taking the button" : "") << " on '" << to->path() << "'"
            << (component.empty() ? "" : " (" + component + ")") << "\n";
}

Component::LoadProblem Button::CheckLoaded() const {
  const SceneObject* to = target.get();
  // A missing target is not reported as a load problem; only Press complains about it.
  if (!to || FindBound(*to, component, method, passSelf).method) return {};
  return {"Button.method", "no method '" + method + "' on '" + to->path() + "'" +
                               (component.empty() ? "" : " (" + component + ")")};
}

Button* Button::TopmostAt(Game& game, Vec2 screenPoint) {
  Button* top = nullptr;
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Button* button = o.GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    UiElement* element = o.GetComponent<UiElement>();
    // There is no early exit: a later match replaces an earlier one, so the last button visited
    // under the point wins.
    if (element && element->GetScreenRect().Contains(screenPoint)) top = button;
  });
  return top;
}

bool Button::onShow() const {
  if (!isActiveAndEnabled() || !interactable) return false;
  if (!GetComponent<UiElement>()) return false;
  // The walk starts at the button's own object and goes up to the root, so one leaving animator on
  // any ancestor takes the button off show.
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (const UiAnimator* a = o->GetComponent<UiAnimator>(); a && a->isActiveAndEnabled() && a->leaving()) return false;
  return true;
}

// `mark` selects which bool field of Button must be set, so one search serves several flags. As in
// TopmostAt, the last match visited wins.
void Button::PressTopmostMarked(Game& game, bool Button::*mark) {
  Button* top = nullptr;
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Button* button = o.GetComponent<Button>();
    if (button && button->*mark && button->onShow()) top = button;
  });
  // Pressed only after the walk has ended, so the called method does not run while the objects are
  // being visited.
  if (top) top->Press();
}

namespace {

// Inactive subtrees are skipped whole: the play scene keeps every level but one inactive, and this
// runs every frame. Depth is bounded by the scene loader's nesting limit.
void CollectFocusable(const SceneObject& o, std::vector<Button*>& found) {
  if (!o.activeInHierarchy()) return;
  Button* button = o.GetComponent<Button>();
  if (button && button->focusable && button->onShow()) found.push_back(button);
  for (const auto& child : o.children()) CollectFocusable(*child, found);
}

}  // namespace

void Button::Focusable(Game& game, std::vector<Button*>& found) {
  // Old entries are dropped first, so a caller can reuse one vector. Buttons then follow in tree
  // order, parent before child; the root object itself is not examined.
  found.clear();
  for (const auto& child : game.root().children()) CollectFocusable(*child, found);
}

}  // namespace rollmaze
