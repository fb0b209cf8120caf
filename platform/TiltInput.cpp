#include "platform/TiltInput.h"

#include <algorithm>
#include <cmath>

namespace rollmaze {
namespace {

// The turn from `rest` to `now` on a circle of degrees, in [-180, 180): beta jumps from 180 to
// -180 when the phone is turned over.
float Turn(float rest, float now) {
  float d = std::fmod(now - rest + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

}  // namespace

void TiltInput::Set(float beta, float gamma) {
  if (std::isfinite(beta) && std::isfinite(gamma)) reading_ = Vec2{gamma, beta};
}

Vec2 TiltInput::Steer(Vec2 rest, Vec2 now) {
  Vec2 d{Turn(rest.x, now.x), -Turn(rest.y, now.y)};
  float length = std::hypot(d.x, d.y);
  if (length <= kDeadZoneDegrees) return {};
  float strength = std::min(1.0f, (length - kDeadZoneDegrees) / kFullTiltDegrees);
  return d * (strength / length);
}

}  // namespace rollmaze
