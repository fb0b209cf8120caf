#include "play/TouchSteering.h"

#include "platform/Camera.h"
#include "platform/Game.h"

namespace rollmaze {

std::optional<WorldTouch> FirstTouch(Game& game, float depth) {
  if (game.input().touchCount() == 0) return std::nullopt;
  Camera* camera = game.mainCamera();
  if (!camera) return std::nullopt;
  Touch touch = game.input().GetTouch();
  Vec3 screen{touch.position.x, touch.position.y, depth};
  return WorldTouch{touch.phase, camera->ScreenToWorldPoint(screen)};
}

}  // namespace rollmaze
