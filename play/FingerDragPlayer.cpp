/*
 * Steers by velocity instead of position: a moving finger near the ball sets a speed in proportion
 * to its distance, and lifting it stops the body.
 */
#include "play/FingerDragPlayer.h"

#include "platform/Collider2D.h"
#include "platform/PhysicsBody2D.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/BallContacts.h"
#include "play/TouchSteering.h"

namespace rollmaze {

void FingerDragPlayer::Describe(Binder<FingerDragPlayer>& b) {
  b.Field("speed", &FingerDragPlayer::speed).Field("player", &FingerDragPlayer::player);
}

void FingerDragPlayer::OnBegin() { rb = GetComponent<PhysicsBody2D>(); }

void FingerDragPlayer::OnFrame() {
  if (HaltWhenDecided(rb)) return;
  std::optional<WorldTouch> touch = touch_.Read(game(), 0);
  if (!touch) return;
  touchPosition = {touch->world.x, touch->world.y, 0};
  // Not normalised, so distance sets the pace: with speed 5, a finger 0.4 to the right gives 2
  // units a second.
  direction = touchPosition - object().position();
  SceneObject* ball = player.get();
  // Reach is measured from `player`, while the direction starts at this component's own object.
  bool withinReach = ball && Distance(touchPosition.xy(), ball->position().xy()) < kReach;
  PhysicsBody2D* body = rb.get();
  if (!body) return;
  if (withinReach && touch->phase == TouchPhase::Moved)
    body->SetVelocity({direction.x * speed, direction.y * speed});
  // Not bound to the reach, so a finger lifted far from the ball still stops it.
  if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled) body->SetVelocity({0, 0});
}

void FingerDragPlayer::OnOverlapBegin(Collider2D& other) {
  if (HasTag(other, "Finish")) ReachFinish(*this, &object(), kRatingThreshold);
  // The tag checks are independent, so a wall contact stops the body at once, without waiting for
  // the next frame's touch.
  if (HasTag(other, "Wall")) {
    if (auto* body = GetComponent<PhysicsBody2D>()) body->SetVelocity({0, 0});
  }
  if (HasTag(other, "Enemy")) HitEnemy(*this, &object());
}

}  // namespace rollmaze
