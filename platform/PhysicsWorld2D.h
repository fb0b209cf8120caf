#pragma once
// PhysicsWorld2D: the scene's Box2D world.

namespace rollmaze {

class Game;

class PhysicsWorld2D {
 public:
  static constexpr float kFixedStep = 0.02f;
  explicit PhysicsWorld2D(Game& game);
  ~PhysicsWorld2D();
  // One fixed step of `seconds`, then the step's overlap events.
  void Step(float seconds);

 private:
  Game& game_;
};

}  // namespace rollmaze
