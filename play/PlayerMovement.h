#pragma once
// PlayerMovement: its object slides sideways toward a resting or moving finger, smoothed, keeping
// its own height.

#include "platform/Component.h"
#include "play/TouchSteering.h"

namespace rollmaze {

class PlayerMovement : public Component {
 public:
  // The share of the way to the finger covered per second of frame time (capped at all of it).
  static constexpr float kFollowRate = 20;

  // With a moved or stationary touch: logs "TouchWork" and moves toward the finger's x (and the
  // depth of the touch converted at depth 10). Without a touch or a camera nothing happens; while
  // paused, until a new touch after the pause, and once the level is decided neither.
  void OnFrame() override;

 private:
  SteeringTouch touch_;
};

}  // namespace rollmaze
