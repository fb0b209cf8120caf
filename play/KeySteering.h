#pragma once
// KeySteering: the direction keys and the stick steer the ball along the corridors of a maze of
// square cells, at one pace in cells a second whatever the cell size.
//
// The larger component of the steering is the direction wanted; with two keys held, the one
// pressed last, else the one along the ball's line. The other is tried when the wanted one cannot
// be taken. A direction along the ball's line is taken at once; one across it is taken where the
// corridor opens that way: until then the ball keeps rolling, so a turn asked early waits for its
// opening instead of needing split-second timing. Whenever the ball turns or starts, it is led
// onto the middle line of the corridor it enters. The cells' grid is read off the fixed walls and
// the gates' bars that are on (a wall face is a cell's edge; a wall carried by a body, a moving
// block, closes the way but is not read for the grid); with no wall in sight the ball is steered
// freely.
//
// The speed eases toward the steering's length (a stick pushed halfway rolls at half pace) and
// back to rest when the steering is let go; the direction itself changes at once, so a turn keeps
// the pace and does not swing wide into the corner.

#include <optional>

#include "platform/Math.h"

namespace rollmaze {

class PhysicsWorld2D;

class KeySteering {
 public:
  // Cells a second with a key held or the stick pushed all the way.
  static constexpr float kCellsPerSecond = 6.0f;
  // How fast the speed follows the steering: the gap closes by 1 - e^-1 in 1/kResponse seconds.
  static constexpr float kResponse = 14;
  // How far (in cells) before or past the middle of a side opening a turn is still taken.
  static constexpr float kTurnWindow = 0.3f;
  // How fast the ball is led onto its corridor's middle line: the gap closes at this rate a second.
  static constexpr float kCentring = 20;
  // Below this speed (cells a second) a ball let go stops rather than creeping.
  static constexpr float kRestSpeed = 0.05f;

  // The ball's velocity for this frame. `at`: the ball's centre; `cell`: the maze's cell side in
  // world units (1 when not positive and finite); `steer`: the keys' or stick's steering, length
  // at most 1; `seconds`: the frame's time.
  Vec2 Step(const PhysicsWorld2D& physics, Vec2 at, float cell, Vec2 steer, float seconds);

  // A direction key went down this frame: `direction` is a unit step along x or y.
  void Pressed(Vec2 direction) { newest_ = direction; }
  // Forgets the rolling: the ball is at rest for the steering.
  void Reset();
  // The ball was put at `to`: it rolls on along its heading on the middle line through `to`.
  void MovedTo(Vec2 to);

  bool rolling() const { return heading_.x != 0 || heading_.y != 0; }
  Vec2 heading() const { return heading_; }

 private:
  // Takes `want` when it can be: along the ball's line always, across it at an opening reached
  // (or passed) since `from`; false leaves the heading as it was.
  bool Take(const PhysicsWorld2D& physics, Vec2 from, Vec2 at, float cell, Vec2 want);

  Vec2 heading_{};  // a unit step along x or y, or zero at rest
  Vec2 newest_{};  // the direction key pressed last
  float speed_ = 0;  // world units a second along heading_
  float lane_ = 0;  // the middle line being followed, across the heading
  std::optional<Vec2> last_;  // the ball's centre at the frame before
};

}  // namespace rollmaze
