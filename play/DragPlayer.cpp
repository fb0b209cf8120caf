/*
 * Chooses one source of steering per frame: a finger if there is one, otherwise keys or stick, and
 * tilt when those give nothing. The finger moves the body by position, while the others set a
 * velocity worked out by keys_. Contacts and jumps arrive through separate calls and change the
 * same hold and rolling state, which OnFrame reads on its next run.
 */
#include "play/DragPlayer.h"

#include <cmath>
#include <utility>

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/KeyInput.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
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
  // A choice not stored yet counts as off.
  if (game().prefs().GetInt(StoreKeys::kTilt, StoreKeys::kSwitchOff) != StoreKeys::kSwitchOn) return {};
  std::optional<Vec2> now = game().tilt().reading();
  if (!now) return {};
  // A device whose first reading came after the start rests where that reading found it.
  if (!tiltRest_) tiltRest_ = now;
  return TiltInput::Steer(*tiltRest_, *now);
}

void DragPlayer::SteerByKeys() {
  PhysicsBody2D* body = rb.get();
  if (!body) return;
  const KeyInput& keys = game().keys();
  for (auto [key, direction] : {std::pair{GameKey::Left, Vec2{-1, 0}}, std::pair{GameKey::Right, Vec2{1, 0}},
                                std::pair{GameKey::Up, Vec2{0, 1}}, std::pair{GameKey::Down, Vec2{0, -1}}})
    if (keys.pressed(key)) keys_.Pressed(direction);
  Vec2 steer = keys.steer();
  if (steer.x == 0 && steer.y == 0) steer = TiltSteer();
  // Taken before Step, so the frame in which rolling ends still writes its velocity. After that
  // the body is left alone, and the velocity it has from other causes is not overwritten.
  bool wasRolling = keys_.rolling();
  Vec2 velocity = keys_.Step(game().physics(), object().position().xy(), std::fabs(object().lossyScale().x), steer,
                             game().deltaTime());
  if (!wasRolling && !keys_.rolling()) return;
  body->SetGravityScale(0);
  body->SetVelocity(velocity);
}

void DragPlayer::OnFrame() {
  if (HaltWhenDecided(rb)) return;
  std::optional<WorldTouch> touch = touch_.Read(game(), 0);
  if (!touch) {
    // While paused the keys move the panel's focus, not the ball.
    if (!UI::LevelPaused()) SteerByKeys();
    return;
  }
  // A touch in any phase drops the keys' rolling, so it does not resume when the finger lifts.
  keys_.Reset();
  Vec3 at = object().position();
  finger_ = touch->world.xy();
  switch (touch->phase) {
    case TouchPhase::Began:
      // A finger at 3 on a ball at 2.5 gives 0.5; when the finger moves to 4 the ball is sent to
      // 3.5, so it does not leap under the finger.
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

void DragPlayer::JumpTo(Vec2 to) {
  // BallTravel and CameraFollow compare this count with the one they saw last.
  ++jumps_;
  if (PhysicsBody2D* body = rb.get()) {
    // Saved first because Halt, which drops the pending move, also stops the ball.
    const Vec2 velocity = body->velocity();
    body->Halt();
    body->SetVelocity(velocity);
  }
  object().SetPosition({to.x, to.y, object().position().z});
  // A finger at 4 and a jump to 10 give -6, so the finger's next move to 4.2 leads to 10.2 and not
  // back to the old place.
  deltaX = finger_.x - to.x;
  deltaY = finger_.y - to.y;
  keys_.MovedTo(to);
}

void DragPlayer::LetGoAfterViewJump() {
  EndHold();
  if (PhysicsBody2D* body = rb.get()) body->Halt();
}

void DragPlayer::EndHold() {
  // Moved events of the same touch are ignored from here on, until a Began sets the flag again.
  moveAllowed = false;
  keys_.Reset();
}

void DragPlayer::OnOverlapBegin(Collider2D& other) {
  if (HasTag(other, "Finish")) ReachFinish(*this, &object(), kRatingThreshold);
  if (HasTag(other, "Wall")) {
    if (auto* body = GetComponent<PhysicsBody2D>()) body->SetVelocity({0, 0});
  }
  if (HasTag(other, "Enemy")) HitEnemy(*this, &object());
}

}  // namespace rollmaze
