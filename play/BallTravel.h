#pragma once
// BallTravel: the ball as a level's obstacles watch it from frame to frame. The piece of its path
// since the last look is checked against a point, so a fast ball cannot pass over a small target
// between two frames; a jump (DragPlayer::JumpTo) is no path, so what lies between its two ends
// is not met.

#include <cstdint>
#include <optional>

#include "platform/Math.h"

namespace rollmaze {

class DragPlayer;
class Game;

class BallTravel {
 public:
  // The play scene's ball: the first top-level object carrying a DragPlayer; nullptr when none.
  static DragPlayer* FindBall(Game& game);

  // Whether the ball's path since the last call came within `radius` (world units) of `point`.
  // The first call, and the first after a jump, look at the ball's place alone.
  bool Passed(const DragPlayer& ball, Vec2 point, float radius);
  // The next call starts from the ball's place.
  void Forget() { last_.reset(); }

 private:
  std::optional<Vec2> last_;
  uint32_t jumps_ = 0;
};

// The distance from `point` to the segment `a`-`b`.
float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b);

}  // namespace rollmaze
