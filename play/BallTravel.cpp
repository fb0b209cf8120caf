/*
 * Keeps the ball's last seen place and jump count, and tests the segment from there to its present
 * place against a circle.
 */
#include "play/BallTravel.h"

#include <algorithm>

#include "platform/Game.h"
#include "platform/SceneObject.h"
#include "play/DragPlayer.h"

namespace rollmaze {

DragPlayer* BallTravel::FindBall(Game& game) {
  for (const auto& child : game.root().children())
    if (auto* ball = child->GetComponent<DragPlayer>()) return ball;
  return nullptr;
}

// Every call moves the start of the path, hit or not, so a second call in the same frame sees a
// segment of no length; watching several points takes one BallTravel each.
bool BallTravel::Passed(const DragPlayer& ball, Vec2 point, float radius) {
  const Vec2 at = ball.object().position().xy();
  const Vec2 from = last_ && jumps_ == ball.jumps() ? *last_ : at;
  last_ = at;
  jumps_ = ball.jumps();
  return DistanceToSegment(point, from, at) <= radius;
}

float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float span = ab.x * ab.x + ab.y * ab.y;
  // The clamp keeps the nearest point between the ends; a segment of no length skips the division
  // and measures from `a`.
  const float t = span > 0 ? std::clamp(((point.x - a.x) * ab.x + (point.y - a.y) * ab.y) / span, 0.0f, 1.0f) : 0;
  return Length(point - (a + ab * t));
}

}  // namespace rollmaze
