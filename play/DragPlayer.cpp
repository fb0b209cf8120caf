#include "play/DragPlayer.h"

#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "play/BallContacts.h"
#include "play/StoreKeys.h"
#include "play/TouchSteering.h"
#include "screens/UI.h"

namespace rollmaze {

void DragPlayer::OnBegin() {
  moveAllowed = false;
  rb = GetComponent<PhysicsBody2D>();
  tiltRest_ = game().tilt().reading();
}

Vec2 DragPlayer::TiltSteer() {
  if (game().prefs().GetInt(StoreKeys::kTilt, StoreKeys::kSwitchOff) != StoreKeys::kSwitchOn) return {};
  std::optional<Vec2> now = game().tilt().reading();
  if (!now) return {};
  // A device whose first reading came after the start rests where that reading found it.
  if (!tiltRest_) tiltRest_ = now;
  return TiltInput::Steer(*tiltRest_, *now) * (kTiltSpeed / kKeySpeed);
}

void DragPlayer::SteerByKeys() {
  PhysicsBody2D* body = rb.get();
  if (!body) return;
  Vec2 want = game().keys().steer();
  if (want.x == 0 && want.y == 0) want = TiltSteer();
  want = want * kKeySpeed;
  if (want.x == 0 && want.y == 0 && keyVelocity_.x == 0 && keyVelocity_.y == 0) return;
  float follow = 1 - std::exp(-game().deltaTime() * kKeyResponse);
  keyVelocity_ = keyVelocity_ + (want - keyVelocity_) * follow;
  // Let go: once slow, the ball stops rather than creeping.
  if (want.x == 0 && want.y == 0 && std::hypot(keyVelocity_.x, keyVelocity_.y) < 0.05f) keyVelocity_ = {};
  body->SetGravityScale(0);
  body->SetVelocity(keyVelocity_);
}

void DragPlayer::OnFrame() {
  if (HaltWhenDecided(rb)) return;
  std::optional<WorldTouch> touch = touch_.Read(game(), 0);
  if (!touch) {
    // While paused the keys move the panel's focus, not the ball.
    if (!UI::LevelPaused()) SteerByKeys();
    return;
  }
  keyVelocity_ = {};
  Vec3 at = object().position();
  switch (touch->phase) {
    case TouchPhase::Began:
      deltaX = touch->world.x - at.x;
      deltaY = touch->world.y - at.y;
      moveAllowed = true;
      if (PhysicsBody2D* body = rb.get()) {
        body->SetVelocity({0, 0});
        body->SetGravityScale(0);
      }
      break;
    case TouchPhase::Moved:
      if (PhysicsBody2D* body = rb.get(); body && moveAllowed)
        body->MovePosition({touch->world.x - deltaX, touch->world.y - deltaY});
      break;
    case TouchPhase::Ended:
      moveAllowed = false;
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Cancelled:
      break;
  }
}

void DragPlayer::OnOverlapBegin(Collider2D& other) {
  if (HasTag(other, "Finish")) ReachFinish(*this, &object(), kRatingThreshold);
  if (HasTag(other, "Wall")) {
    if (auto* body = GetComponent<PhysicsBody2D>()) body->SetVelocity({0, 0});
  }
  if (HasTag(other, "Enemy")) HitEnemy(*this, &object());
}

}  // namespace rollmaze
