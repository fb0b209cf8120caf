#pragma once
// FingerDragPlayer: the ball is pulled toward a finger that moves close to it, at a velocity that
// grows with the finger's distance; lifting the finger stops it, and so does a touch cancelled (a
// second finger down takes the first touch away). Also reacts to the ball's
// contacts (finish, wall, enemy).

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "play/TouchSteering.h"

namespace rollmaze {

template <class T>
class Binder;
class PhysicsBody2D;
class SceneObject;

class FingerDragPlayer : public Component {
 public:
  static void Describe(Binder<FingerDragPlayer>& b);

  // The finish's "RatePanel" value at which this component opens the rating prompt.
  static constexpr int32_t kRatingThreshold = 3;
  // A moving finger pulls the ball only when strictly closer than this (world units).
  static constexpr float kReach = 1.2f;

  Vec3 touchPosition{};  // the finger's world point this frame, z = 0
  Handle<PhysicsBody2D> rb;  // the own object's body, taken at begin
  Vec3 direction{};  // touchPosition minus the own object's position
  float speed = 15;  // velocity per world unit of direction
  Handle<SceneObject> player;  // the ball whose distance from the finger counts

  void OnBegin() override;
  // Moved within reach of player: velocity = direction * speed. Ended: velocity zero, wherever the
  // finger was. Without a touch or a camera nothing happens; without player the finger is never
  // within reach; without a body nothing moves. While paused nothing steers, and afterwards only a
  // new touch does; once the level is decided the ball is held still.
  void OnFrame() override;
  // Finish: rating prompt or win; wall: velocity zero at once; enemy: fail.
  void OnOverlapBegin(Collider2D& other) override;

 private:
  SteeringTouch touch_;
};

}  // namespace rollmaze
