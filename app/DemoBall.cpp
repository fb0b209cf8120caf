/*
 * Steers the demo ball by setting its body's velocity, from a held finger on each frame or from a
 * single kick. PullTarget decides whether a finger counts, and both the steering and the debug
 * line use it, so the line drawn matches the pull. Overlaps are told apart by the other object's
 * tag.
 */
#include "app/DemoBall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/Registry.h"
#include "platform/TextLabel.h"

namespace rollmaze {
namespace {

constexpr float kMaxSpeed = 12;

}  // namespace

void DemoBall::Describe(Binder<DemoBall>& b) {
  b.Field("counter", &DemoBall::counter)
      .Field("done", &DemoBall::done)
      .Field("pull", &DemoBall::pull)
      .Method("Kick", &DemoBall::Kick);
}

void DemoBall::Kick() {
  auto* body = GetComponent<PhysicsBody2D>();
  if (!body) return;
  Vec2 v{float(game().app().RandomInt(-6, 7)), float(game().app().RandomInt(8, 13))};
  body->SetVelocity(v);
  ++kicks_;
  if (TextLabel* label = counter.get()) label->text = "Kicks: " + std::to_string(kicks_);
  game().app().Log("Kick " + std::to_string(int(v.x)) + " " + std::to_string(int(v.y)));
}

std::optional<Vec2> DemoBall::PullTarget() const {
  TouchInput& input = game().input();
  Camera* camera = game().mainCamera();
  if (!camera || input.touchCount() == 0) return std::nullopt;
  Touch touch = input.GetTouch();
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) return std::nullopt;
  // A finger on a button does not pull; otherwise holding "Kick" would replace the kick's velocity
  // on the next frame.
  if (Button::TopmostAt(game(), touch.position)) return std::nullopt;
  return camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy();
}

void DemoBall::OnFrame() {
  auto* body = GetComponent<PhysicsBody2D>();
  std::optional<Vec2> finger = PullTarget();
  // With no finger the velocity is left alone, so the ball keeps the motion it got from a kick or
  // from physics.
  if (!body || !finger) return;
  Vec2 toward = (*finger - object().position().xy()) * pull;
  float speed = Length(toward);
  // Shortens the vector but keeps its direction: a finger 5 units away with a pull of 4 gives
  // speed 20, which is scaled by 12 / 20 = 0.6 down to 12.
  if (speed > kMaxSpeed) toward = toward * (kMaxSpeed / speed);
  body->SetVelocity(toward);
}

void DemoBall::OnDebugDraw() {
  if (std::optional<Vec2> finger = PullTarget())
    game().debugLines().Add(object().position().xy(), *finger, Color::Yellow());
}

void DemoBall::OnOverlapBegin(Collider2D& other) {
  if (other.object().tag() == "Coin") {
    other.object().SetActive(false);
    game().app().Log("Coin");
    return;
  }
  if (other.object().tag() != "Finish") return;
  if (SceneObject* shown = done.get()) shown->SetActive(true);
  game().app().Log("Finish");
}

void RegisterDemoComponents() { Registry::Global().Register<DemoBall>("DemoBall"); }

}  // namespace rollmaze
