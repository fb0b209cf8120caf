/*
 * Turns the sensor's four wall flags into velocity changes of the enemy's body. OnBegin gives the
 * first push downwards; from then on OnFrame applies the dead-end rule at once and starts a corner
 * routine that turns later. Both rules get the flags from SensedWalls and the body from Body,
 * which log a missing part once and leave the enemy unsteered, and both set the new course through
 * Redirect.
 */
#include "enemies/EnemyAI.h"

#include "enemies/RaycastCollisions.h"
#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/Registry.h"

namespace rollmaze {

void EnemyAI::Describe(Binder<EnemyAI>& b) {
  b.Field("Enemy", &EnemyAI::Enemy)
      .Field("speed", &EnemyAI::speed)
      .Field("raycast", &EnemyAI::raycast)
      .Field("waitForEnemyMove", &EnemyAI::waitForEnemyMove)
      .Field("enable_DisableRaycast", &EnemyAI::enable_DisableRaycast)
      .Field("_Up", &EnemyAI::_Up)
      .Field("_Down", &EnemyAI::_Down)
      .Field("_Left", &EnemyAI::_Left)
      .Field("_Right", &EnemyAI::_Right);
}

void EnemyAI::ReportOnce(bool& reported, const char* what) {
  if (reported) return;
  reported = true;
  game().app().Log(object().name() + ": " + what);
}

// The body is cached together with the Enemy it came from. A failed lookup is repeated on the next
// call, so a body that appears later is still picked up.
PhysicsBody2D* EnemyAI::Body() {
  // Looked up again only when `Enemy` was changed or its body went away.
  if (PhysicsBody2D* b = body_.get(); b && Enemy == bodyOwner_) return b;
  bodyOwner_ = Enemy;
  SceneObject* enemy = Enemy.get();
  body_ = Handle<PhysicsBody2D>(enemy ? enemy->GetComponent<PhysicsBody2D>() : nullptr);
  if (!body_) ReportOnce(reportedBody_, "EnemyAI has no Enemy with a PhysicsBody2D; it is not steered");
  return body_.get();
}

std::optional<EnemyAI::Walls> EnemyAI::SensedWalls() {
  const RaycastCollisions* sensor = raycast.get();
  if (!sensor) {
    ReportOnce(reportedSensor_, "EnemyAI has no raycast sensor; it is not steered");
    return std::nullopt;
  }
  return Walls{sensor->collisionUp, sensor->collisionDown, sensor->collisionLeft, sensor->collisionRight};
}

void EnemyAI::Redirect(Vec2 velocity) {
  // Asked for again here because a corner routine arrives after its wait, and the enemy may have
  // lost its body by then.
  PhysicsBody2D* b = Body();
  if (!b) return;
  b->SetVelocity({0, 0});
  b->SetVelocity(velocity);
}

void EnemyAI::OnBegin() {
  // The corner rule tests the sign of the velocity, so an enemy standing still would match none of
  // its cases.
  if (PhysicsBody2D* b = Body()) b->SetVelocity({0, -speed});
}

void EnemyAI::OnFrame() {
  ThreeWayClose();
  StartRoutine(CornersHandle());
}

void EnemyAI::ThreeWayClose() {
  std::optional<Walls> w = SensedWalls();
  if (!w) return;
  // Each case needs exactly three walls and the corner rule exactly two, so one set of flags
  // cannot trigger both. With all four sides walled neither acts.
  if (w->up && w->down && w->right && !w->left) Redirect({-speed, 0});
  else if (w->up && w->down && w->left && !w->right) Redirect({speed, 0});
  else if (w->down && w->left && w->right && !w->up) Redirect({0, speed});
  else if (w->up && w->left && w->right && !w->down) Redirect({0, -speed});
}

DeferredRoutine EnemyAI::CornersHandle() {
  std::optional<Walls> w = SensedWalls();
  PhysicsBody2D* b = Body();
  if (!w || !b) co_return;
  Vec2 v = b->velocity();
  // Exactly two adjacent walls; the other two sides open.
  bool downRight = w->down && w->right && !w->up && !w->left;
  bool upRight = w->up && w->right && !w->down && !w->left;
  bool downLeft = w->down && w->left && !w->up && !w->right;
  bool upLeft = w->up && w->left && !w->down && !w->right;
  Vec2 turn;
  // With speed 2, an enemy moving right at (2, 0) with walls below and to the right gets (0, 2)
  // and goes up. Once it moves up, neither downRight case matches, so no turn back is scheduled.
  if (downRight && v.x > 0) turn = {0, speed};
  else if (upRight && v.x > 0) turn = {0, -speed};
  else if (downLeft && v.x < 0) turn = {0, speed};
  else if (upLeft && v.x < 0) turn = {0, -speed};
  else if (downRight && v.y < 0) turn = {-speed, 0};
  else if (upRight && v.y > 0) turn = {-speed, 0};
  else if (downLeft && v.y < 0) turn = {speed, 0};
  else if (upLeft && v.y > 0) turn = {speed, 0};
  else co_return;
  co_await WaitSeconds{waitForEnemyMove};
  Redirect(turn);
}

DeferredRoutine EnemyAI::ThreeWaysOpenForMove() {
  std::optional<Walls> w = SensedWalls();
  PhysicsBody2D* b = Body();
  if (!w || !b) co_return;
  Vec2 v = b->velocity();
  if (!w->down && w->left && v.x < 0) {
    StartRoutine(EnableDisable_Right());
    co_await WaitSeconds{waitForEnemyMove};
    Redirect({0, -speed});
  } else if (!w->up && !w->left && w->right && v.y > 0) {
    co_await WaitSeconds{waitForEnemyMove};
    Redirect({-speed, 0});
  }
}

DeferredRoutine EnemyAI::EnableDisable_Up() { return EnableDisable(_Up); }
DeferredRoutine EnemyAI::EnableDisable_Down() { return EnableDisable(_Down); }
DeferredRoutine EnemyAI::EnableDisable_Left() { return EnableDisable(_Left); }
DeferredRoutine EnemyAI::EnableDisable_Right() { return EnableDisable(_Right); }

// The handle is taken by value so that the coroutine owns a copy across the wait. SwitchSensor
// resolves it anew each time, so a sensor object destroyed meanwhile is not touched.
DeferredRoutine EnemyAI::EnableDisable(Handle<SceneObject> sensor) {
  SwitchSensor(sensor, true);
  co_await WaitSeconds{enable_DisableRaycast};
  SwitchSensor(sensor, false);
}

void EnemyAI::SwitchSensor(const Handle<SceneObject>& sensor, bool on) {
  SceneObject* o = sensor.get();
  BoxCollider2D* box = o ? o->GetComponent<BoxCollider2D>() : nullptr;
  if (!box) return ReportOnce(reportedSwitch_, "a direction sensor of EnemyAI has no BoxCollider2D; it is not switched");
  box->SetEnabled(on);
}

}  // namespace rollmaze
