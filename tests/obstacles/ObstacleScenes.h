#pragma once
// A play scene for the obstacle tests: one level built from a level file's text by LevelBuilder at
// one world unit a cell, a key-steered ball ("Ball") on its start, the scene's sound source and a
// bare UI to pause and decide the level.

#include <string>

#include "platform/KeyInput.h"
#include "platform/Math.h"
#include "support/TestGame.h"

namespace rollmaze {
class PhysicsBody2D;
class UI;
}

namespace rollmaze::testing {

class ObstacleLevel {
 public:
  // Builds `levelText` (a level file) as "Level1", centred on the origin.
  explicit ObstacleLevel(const std::string& levelText);

  TestGame t;
  // The world centre of a cell of the level.
  Vec2 Cell(int column, int row) const;
  Vec2 BallAt();
  PhysicsBody2D& BallBody();
  UI& Ui();
  // Holds `key` down for `seconds`, then lets it go and lets the ball come to rest.
  void Roll(GameKey key, float seconds);
  // Puts the ball at rest on `at`.
  void PutBall(Vec2 at);

 private:
  int columns_ = 0, rows_ = 0;
};

}  // namespace rollmaze::testing
