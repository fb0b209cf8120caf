/*
 * Converts the first touch to a world point and withholds it from steering while the level is
 * paused, decided or waiting for a fresh press. The waiting flag lives in each SteeringTouch, so
 * Read has to be called during the pause for that pause to be noticed.
 */
#include "play/TouchSteering.h"

#include "platform/Camera.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "screens/UI.h"

namespace rollmaze {

std::optional<WorldTouch> FirstTouch(Game& game, float depth) {
  if (game.input().touchCount() == 0) return std::nullopt;
  Camera* camera = game.mainCamera();
  if (!camera) return std::nullopt;
  Touch touch = game.input().GetTouch();
  Vec3 screen{touch.position.x, touch.position.y, depth};
  return WorldTouch{touch.phase, camera->ScreenToWorldPoint(screen)};
}

std::optional<WorldTouch> SteeringTouch::Read(Game& game, float depth) {
  if (UI::LevelDecided()) return std::nullopt;
  if (UI::LevelPaused()) {
    // Outlasts the pause: only a later read that sees Began clears it.
    awaitBegin_ = true;
    return std::nullopt;
  }
  std::optional<WorldTouch> touch = FirstTouch(game, depth);
  if (!touch) return std::nullopt;
  if (touch->phase == TouchPhase::Began) awaitBegin_ = false;
  bool held = touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary;
  if (awaitBegin_ && held) return std::nullopt;
  return touch;
}

bool HaltWhenDecided(const Handle<PhysicsBody2D>& body) {
  if (!UI::LevelDecided()) return false;
  if (PhysicsBody2D* b = body.get()) b->Halt();
  return true;
}

}  // namespace rollmaze
