#pragma once
// The first touch as the steering components read it: its phase and its point in the world.

#include <optional>

#include "platform/Math.h"
#include "platform/TouchInput.h"

namespace rollmaze {

class Game;

struct WorldTouch {
  TouchPhase phase = TouchPhase::Began;
  Vec3 world;  // the touch's screen point, at the depth asked for, through the main camera
};

// The first touch of this frame, its screen point converted at `depth` through the main camera.
// Nothing when there is no touch or no main camera to convert with.
std::optional<WorldTouch> FirstTouch(Game& game, float depth);

}  // namespace rollmaze
