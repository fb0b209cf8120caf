#pragma once
// DrawList: what the renderer draws, in scene order: the enabled sprites, UI elements and text
// labels on objects active in the hierarchy. Game keeps it with the hooks' frame order, rebuilt
// only when something is activated, deactivated, enabled, disabled, created or destroyed, so a
// frame walks neither inactive subtrees nor components that draw nothing.

#include <vector>

namespace rollmaze {

class SpriteRenderer;
class TextLabel;
class UiElement;

struct DrawList {
  // One drawn component of the canvas; exactly one of element and label is set.
  struct UiItem {
    const UiElement* element = nullptr;
    const TextLabel* label = nullptr;
    const UiElement* labelBox = nullptr;  // the rectangle a label aligns in: its object's UiElement
  };
  std::vector<const SpriteRenderer*> world;
  std::vector<UiItem> ui;
};

}  // namespace rollmaze
