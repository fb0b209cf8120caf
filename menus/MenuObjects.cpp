/*
 * Resolves handles and list entries to objects or null, so that callers can pass the result
 * straight on without checks of their own.
 */
#include "menus/MenuObjects.h"

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/UiElement.h"

namespace rollmaze {

SceneObject* ObjectAt(const std::vector<Handle<SceneObject>>& objects, int32_t index) {
  // The negative test comes first, so the cast to size_t only sees values it preserves.
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(index)].get();
}

void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const Handle<SceneObject>& object, bool active) { SetActive(object.get(), active); }

namespace {

// How much of an arrow shows once it has nowhere to go.
constexpr float kSpentAlpha = 0.35f;

void Dim(SceneObject& object, float alpha) {
  // Alpha is assigned, not multiplied, so dimming twice still gives 0.35 and 1.0 restores it
  // fully.
  if (auto* element = object.GetComponent<UiElement>()) element->color.a = alpha;
  for (const auto& child : object.children()) Dim(*child, alpha);
}

}  // namespace

void ShowCarouselArrow(SceneObject* arrow, bool live) {
  Button* button = arrow ? arrow->GetComponent<Button>() : nullptr;
  if (!button) return;
  button->interactable = live;
  Dim(*arrow, live ? 1.0f : kSpentAlpha);
}

bool IsActive(const SceneObject* object) { return object && object->activeSelf(); }

}  // namespace rollmaze
