#pragma once
// BallRoll: on the ball. Turns the ball's look (the child that carries its sprite) by the distance
// the ball travels over its radius, so a design with a mark visibly rolls; at rest it keeps its
// angle. Only the look turns: the ball's body and sensors stay upright.
//
// Seen from above, a real ball turns about an axis lying in the screen, which a flat sprite cannot
// show; what reads as rolling is the turn of a wheel: clockwise while the ball runs right or up,
// counter-clockwise while it runs left or down (by the larger component of the motion).
//
// The light on the ball (its shading and highlight) is a child of the look, `light`, turned back by
// as much as the look turns: the pattern rolls under a light that stays where it is, and the light
// still shakes and goes along with the look.

#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;

class BallRoll : public Component {
 public:
  static void Describe(Binder<BallRoll>& b);

  // A step longer than this (world units) is a placement, not rolling.
  static constexpr float kMaxRollStep = 1.0f;

  Handle<SceneObject> look;  // turned by the rolling
  Handle<SceneObject> light;  // kept upright in the world; optional
  float radius = 0.35f;  // the ball's own units (its scale applies); 0 or less (or not finite) turns nothing

  // Turns `look` by this frame's travel and holds `light` upright. Nothing without a look.
  void OnFrame() override;

  // The turn in degrees (counter-clockwise positive) for a step of the ball; 0 for no step, a step
  // longer than kMaxRollStep or a radius that cannot roll.
  static float TurnFor(Vec2 step, float radius);

 private:
  std::optional<Vec2> last_;
};

}  // namespace rollmaze
