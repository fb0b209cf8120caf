#pragma once
// The first touch as the steering components read it: its phase and its point in the world.

#include <optional>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/TouchInput.h"

namespace rollmaze {

class Game;
class PhysicsBody2D;

struct WorldTouch {
  TouchPhase phase = TouchPhase::Began;
  Vec3 world;  // the touch's screen point, at the depth asked for, through the main camera
};

// The first touch of this frame, its screen point converted at `depth` through the main camera.
// Nothing when there is no touch or no main camera to convert with.
std::optional<WorldTouch> FirstTouch(Game& game, float depth);

// The first touch as far as steering may use it (one per steering component): nothing while the
// level is paused or once it is decided; after a pause a touch has to begin again before it
// steers (a moving or resting finger is held back; its end still comes through).
class SteeringTouch {
 public:
  std::optional<WorldTouch> Read(Game& game, float depth);

 private:
  bool awaitBegin_ = false;
};

// Once the level is decided the ball stays where it is: halts `body` (if any) and returns true.
bool HaltWhenDecided(const Handle<PhysicsBody2D>& body);

}  // namespace rollmaze
