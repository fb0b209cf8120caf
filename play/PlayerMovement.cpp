/*
 * Moves its object toward the finger by setting the position directly, without a physics body.
 */
#include "play/PlayerMovement.h"

#include "platform/Game.h"
#include "platform/SceneObject.h"
#include "play/TouchSteering.h"

namespace rollmaze {

namespace {
constexpr float kTouchDepth = 10;
}

void PlayerMovement::OnFrame() {
  std::optional<WorldTouch> touch = touch_.Read(game(), kTouchDepth);
  if (!touch || (touch->phase != TouchPhase::Stationary && touch->phase != TouchPhase::Moved))
    return;
  Vec3 at = object().position();
  Vec3 target{touch->world.x, at.y, touch->world.z};
  game().app().Log("TouchWork");
  // At 60 frames per second the share is 20/60, a third of the remaining way each frame.
  object().SetPosition(Lerp(at, target, game().deltaTime() * kFollowRate));
}

}  // namespace rollmaze
