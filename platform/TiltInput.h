#pragma once
// TiltInput: the device's tilt as the page reports it (degrees: beta, the top edge raised toward
// the player; gamma, the right edge lowered), and the steering a tilt gives against the angle the
// device rested at.

#include <optional>

#include "platform/Math.h"

namespace rollmaze {

class TiltInput {
 public:
  // Tilts this close to the rest angle steer nothing: a hand never holds a phone still.
  static constexpr float kDeadZoneDegrees = 4;
  // Beyond the dead zone, this much more tilt is full speed.
  static constexpr float kFullTiltDegrees = 16;

  // The latest reading; non-finite values are ignored.
  void Set(float beta, float gamma);
  // The latest reading as {gamma, beta}, or nothing before the first.
  std::optional<Vec2> reading() const { return reading_; }

  // Steering, length at most 1, y up, of the reading `now` against `rest` (both {gamma, beta}):
  // the right edge lowered rolls right, the top edge lowered rolls up.
  static Vec2 Steer(Vec2 rest, Vec2 now);

 private:
  std::optional<Vec2> reading_;
};

}  // namespace rollmaze
