#pragma once
// A level file played in a small headless scene, for the tests of the obstacles that move the
// ball (holes, portals): the level "Level1" built from `file` on a board of one unit a cell
// (11 columns), centred on the origin; "Ball" with a body, its circle, DragPlayer and a rolling
// "Look"; a camera showing it all; the level screens' UI (no panels) deciding and pausing.

#include <string>

#include "platform/Math.h"
#include "support/TestGame.h"

namespace rollmaze {
class DragPlayer;
class PhysicsBody2D;
class UI;
}

namespace rollmaze::testing {

class MoveLevel {
 public:
  // `mode`: the stored "Mode Selection" (1 classic, 2 timed, 3 enemies).
  MoveLevel(const std::string& file, int mode);

  TestGame t;
  SceneObject& ball() { return t.Object("Ball"); }
  PhysicsBody2D& body();
  DragPlayer& drag();
  UI& ui();
  // A cell's centre in the world.
  Vec2 Cell(int column, int row) const;
  // Puts the ball at `at` (a placement, not a roll that could pass over anything), at rest.
  void Place(Vec2 at);
  // Places the ball at `at`, rolling at `velocity`.
  void Roll(Vec2 at, Vec2 velocity);
  // The first touch at a world point.
  void Touch(Vec2 world, TouchPhase phase);

 private:
  int columns_ = 0, rows_ = 0;
};

}  // namespace rollmaze::testing
