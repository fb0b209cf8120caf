#include "platform/PhysicsWorld2D.h"

namespace rollmaze {

PhysicsWorld2D::PhysicsWorld2D(Game& game) : game_(game) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;
void PhysicsWorld2D::Step(float) {}

}  // namespace rollmaze
