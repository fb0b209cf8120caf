/*
 * Compares the ball's position with the previous frame's, turns that step into wheel degrees and
 * adds them to the look's local z angle, whose negative goes to the light.
 */
#include "play/BallRoll.h"

#include <cmath>
#include <numbers>

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace rollmaze {

void BallRoll::Describe(Binder<BallRoll>& b) {
  b.Field("look", &BallRoll::look).Field("light", &BallRoll::light).Field("radius", &BallRoll::radius);
}

float BallRoll::TurnFor(Vec2 step, float radius) {
  float distance = Length(step);
  // Rejected input gives 0, which OnFrame takes as no turn, so a NaN cannot get into the stored
  // rotation.
  if (!std::isfinite(radius) || radius <= 0 || !std::isfinite(distance) || distance > kMaxRollStep) return 0;
  // On a tie x decides: a step of (-0.2, 0.2) counts as running left.
  bool along = std::fabs(step.x) >= std::fabs(step.y) ? step.x > 0 : step.y > 0;
  // Arc over radius is radians: 0.35 travelled on a radius of 0.35 is 1 radian, about 57.3
  // degrees.
  float degrees = distance / radius * 180 / std::numbers::pi_v<float>;
  return along ? -degrees : degrees;
}

void BallRoll::OnFrame() {
  Vec2 at = object().position().xy();
  Vec2 step = last_ ? at - *last_ : Vec2{};
  // Stored before the early return, so travel made without a look is not added up for later.
  last_ = at;
  SceneObject* turned = look.get();
  // The level's scale shrinks the ball with its cells: the world radius is the scaled one.
  float turn = TurnFor(step, radius * std::fabs(object().lossyScale().x));
  if (!turned || turn == 0) return;
  Vec3 rotation = turned->localRotation();
  rotation.z = std::fmod(rotation.z + turn, 360.0f);
  turned->SetLocalRotation(rotation);
  if (SceneObject* upright = light.get()) {
    Vec3 back = upright->localRotation();
    back.z = -rotation.z;
    upright->SetLocalRotation(back);
  }
}

}  // namespace rollmaze
