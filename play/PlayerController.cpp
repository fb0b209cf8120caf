/*
 * Turns the ball's overlaps with tagged colliders into a win, a rating prompt or a fail, and sets
 * the velocity of the ball's body. The ball is reached through the player handle, which is
 * resolved anew at each use, so a ball that is gone is skipped. Stopping is handed out as a
 * routine for a wall sensor to run, while PlayerMoving sets the body moving from the request
 * flags.
 */
#include "play/PlayerController.h"

#include "platform/Collider2D.h"
#include "platform/PhysicsBody2D.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/BallContacts.h"
#include "play/WallSensor.h"

namespace rollmaze {

namespace {

PhysicsBody2D* BodyOf(const Handle<SceneObject>& ball) {
  SceneObject* o = ball.get();
  return o ? o->GetComponent<PhysicsBody2D>() : nullptr;
}

// Static and by value: the routine may be hosted by a sensor that outlives this controller.
DeferredRoutine StopBall(Handle<SceneObject> ball) {
  // Waiting zero seconds still gives up the current frame, so the body is looked up only after the
  // wait, when the ball may already be gone.
  co_await WaitSeconds{0};
  if (PhysicsBody2D* body = BodyOf(ball)) body->SetVelocity({0, 0});
}

}  // namespace

void PlayerController::Describe(Binder<PlayerController>& b) {
  b.Field("player", &PlayerController::player)
      .Field("sp", &PlayerController::sp)
      .Field("speed", &PlayerController::speed)
      .Field("cornerSpeed", &PlayerController::cornerSpeed)
      .Field("playerStopTime", &PlayerController::playerStopTime)
      .Field("d_collision", &PlayerController::d_collision)
      .Field("u_collision", &PlayerController::u_collision)
      .Field("l_collision", &PlayerController::l_collision)
      .Field("r_collision", &PlayerController::r_collision);
}

void PlayerController::OnBegin() {
  isPlayerMoving = true;
  alongPositive_X = false;
  alongPositive_Y = false;
  alongNegative_X = false;
  alongNegative_Y = false;
}

// Reports the first sensor field whose sensor is of the wrong side, in the order of the table;
// later mismatches show up only once that one is corrected. An empty field passes, because
// SensorSideProblem accepts a missing sensor.
Component::LoadProblem PlayerController::CheckLoaded() const {
  struct SensorField {
    const char* name;
    Handle<WallSensor> PlayerController::*member;
    WallSide side;
  };
  static const SensorField kSensors[] = {{"d_collision", &PlayerController::d_collision, WallSide::Down},
                                         {"u_collision", &PlayerController::u_collision, WallSide::Up},
                                         {"l_collision", &PlayerController::l_collision, WallSide::Left},
                                         {"r_collision", &PlayerController::r_collision, WallSide::Right}};
  for (const SensorField& f : kSensors) {
    LoadProblem problem = SensorSideProblem(*this, f.name, this->*f.member, f.side);
    if (!problem.what.empty()) return problem;
  }
  return {};
}

void PlayerController::OnOverlapBegin(Collider2D& other) {
  if (HasTag(other, "Finish")) ReachFinish(*this, player.get(), kRatingThreshold);
  if (HasTag(other, "Enemy")) HitEnemy(*this, player.get());
}

DeferredRoutine PlayerController::PlayerStop() { return StopBall(player); }

// One request is used per call and the others stay set. With alongNegative_X and alongPositive_Y
// both set, the first call gives {-speed, 0} and the next {0, speed}. The flag is cleared before
// the body is looked up, so a request is used up even when there is no body to move.
void PlayerController::PlayerMoving() {
  Vec2 velocity;
  if (alongNegative_X) {
    alongNegative_X = false;
    velocity = {-speed, 0};
  } else if (alongNegative_Y) {
    alongNegative_Y = false;
    velocity = {0, -speed};
  } else if (alongPositive_X) {
    alongPositive_X = false;
    velocity = {speed, 0};
  } else if (alongPositive_Y) {
    alongPositive_Y = false;
    velocity = {0, speed};
  } else {
    return;
  }
  if (PhysicsBody2D* body = BodyOf(player)) body->SetVelocity(velocity);
}

}  // namespace rollmaze
