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

void Button::Press() {
  SceneObject* to = target.get();
  if (!to) {
    std::cerr << "button '" << object().path() << "': its target no longer exists\n";
    return;
  }
  for (const auto& c : to->components()) {
    const ComponentType* type = c->type();
    if (!type || (!component.empty() && type->name != component)) continue;
    const MethodOps<Component>* m = type->FindMethod(method);
    if (!m) continue;
    if (passSelf && m->callWith) return m->callWith(*c, object());
    if (m->call) return m->call(*c);
  }
  std::cerr << "button '" << object().path() << "': no method '" << method << "'"
            << (passSelf ? " taking the button" : "") << " on '" << to->path() << "'"
            << (component.empty() ? "" : " (" + component + ")") << "\n";
}

Button* Button::TopmostAt(Game& game, Vec2 screenPoint) {
  Button* top = nullptr;
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Button* button = o.GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    UiElement* element = o.GetComponent<UiElement>();
    if (element && element->GetScreenRect().Contains(screenPoint)) top = button;
  });
  return top;
}

bool Button::onShow() const {
  if (!isActiveAndEnabled() || !interactable) return false;
  if (!GetComponent<UiElement>()) return false;
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (const UiAnimator* a = o->GetComponent<UiAnimator>(); a && a->isActiveAndEnabled() && a->leaving()) return false;
  return true;
}

void Button::PressTopmostMarked(Game& game, bool Button::*mark) {
  Button* top = nullptr;
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Button* button = o.GetComponent<Button>();
    if (button && button->*mark && button->onShow()) top = button;
  });
  if (top) top->Press();
}

std::vector<Button*> Button::Focusable(Game& game) {
  std::vector<Button*> found;
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Button* button = o.GetComponent<Button>();
    if (button && button->focusable && button->onShow()) found.push_back(button);
  });
  return found;
}

}  // namespace rollmaze
