#pragma once
// DragPlayer: the ball follows the finger at the offset it had when the touch began, moved by its
// body so that walls still stop it. Without a finger on the screen, the direction keys and the
// gamepad's stick steer the same ball along the maze's corridors (KeySteering), at one pace in
// cells a second: the ball's scale is the level's cell size. With tilt steering chosen, the
// device's tilt against its angle at the level's start steers as the stick does, at the same top
// pace. Also reacts to the ball's contacts (finish, wall, enemy).

#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "play/KeySteering.h"
#include "play/TouchSteering.h"

namespace rollmaze {

class PhysicsBody2D;

class DragPlayer : public Component {
 public:
  // The finish's "RatePanel" value at which this component opens the rating prompt.
  static constexpr int32_t kRatingThreshold = 5;

  float deltaX = 0;  // finger minus ball at the touch's beginning
  float deltaY = 0;
  Handle<PhysicsBody2D> rb;  // the own object's body, taken at begin
  bool moveAllowed = false;  // a touch began and has not ended

  void OnBegin() override;
  // Began: takes the offset, stops the ball and turns its gravity off for good. Moved: moves the
  // ball to the finger minus the offset. Ended: no more moving. Without a body, a touch or a
  // camera nothing moves. While paused nothing steers, and afterwards only a new touch does; once
  // the level is decided the ball is held still.
  void OnFrame() override;
  // Finish: rating prompt or win; wall: velocity zero at once; enemy: fail.
  void OnOverlapBegin(Collider2D& other) override;

  // The level puts the ball at `to` (a portal's jump): its velocity stays, a move not yet carried
  // out is dropped, a finger holding it steers on from there (the offset is taken again from the
  // finger's last point) and the keys roll on along their heading on the new place's middle line.
  void JumpTo(Vec2 to);
  // The finger's hold ends (it has to lift and touch again to steer) and the keys' rolling stops.
  void EndHold();
  // Jumps so far: a change tells that the ball's travel since the last look was no rolling.
  uint32_t jumps() const { return jumps_; }
  // The view jumped with the ball under a holding finger, whose world points no longer mean what
  // they did: the hold ends and the ball stops where it is, until a new touch steers it.
  void LetGoAfterViewJump();

 private:
  // Steering by keys and stick (or tilt), while no finger is on the screen; nothing without a body.
  void SteerByKeys();
  // The chosen tilt's steering, zero when tilt does not steer or the device gives no tilt.
  Vec2 TiltSteer();

  SteeringTouch touch_;
  KeySteering keys_;
  std::optional<Vec2> tiltRest_;  // the device's tilt when the level started
  Vec2 finger_{};  // the holding finger's last world point
  uint32_t jumps_ = 0;
};

}  // namespace rollmaze
