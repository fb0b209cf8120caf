/*
 * Builds the warning strip as one scene object whose name doubles as the test that keeps a
 * repeated call from adding a second one.
 */
#include "app/StoreNotice.h"

#include "platform/Game.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"

namespace rollmaze {

void ShowStoreNotice(Game& game) {
  if (game.root().FindChild(kStoreNoticeName)) return;
  constexpr float kHeight = 64;
  SceneObject& notice = game.CreateObject(kStoreNoticeName);
  // Half the height, 32, below kCanvasHeight: the strip's upper edge meets the canvas's top.
  notice.SetPosition({kCanvasWidth / 2, kCanvasHeight - kHeight / 2, 0});
  auto& strip = notice.AddComponent<UiElement>();
  strip.size = {kCanvasWidth, kHeight};
  strip.image.name = "white";
  strip.color = {0.6f, 0.05f, 0.05f, 0.85f};
  auto& label = notice.AddComponent<TextLabel>();
  label.text = "Progress is not being saved in this run";
  label.fontSize = 34;
  label.color = Color::White();
}

}  // namespace rollmaze
