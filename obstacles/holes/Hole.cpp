/*
 * Catches the ball, shrinks its look, then restarts the level or puts the ball back. OnFrame works
 * on sinkLeft_: at zero it watches the ball's travel, above zero it runs Sink until the time is
 * up. Fall disables the ball's DragPlayer, which also keeps other holes from catching it, and
 * Surface enables it again.
 */
#include "obstacles/holes/Hole.h"

#include <algorithm>
#include <cmath>

#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/BallRoll.h"
#include "play/DragPlayer.h"
#include "play/SoundManager.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"

namespace rollmaze {

void Hole::Describe(Binder<Hole>& b) { b.Field("sound", &Hole::sound); }

void Hole::OnBegin() {
  ball_ = Handle<DragPlayer>(BallTravel::FindBall(game()));
  // Climbs from the hole to its group and on to the level. If either is missing, start_ stays
  // empty and Surface uses the ball's own position.
  SceneObject* group = object().parent();
  SceneObject* level = group ? group->parent() : nullptr;
  start_ = Handle<SceneObject>(level ? level->FindChild("Start") : nullptr);
}

SceneObject* Hole::Look(DragPlayer& ball) const {
  auto* roll = ball.GetComponent<BallRoll>();
  return roll ? roll->look.get() : nullptr;
}

void Hole::OnFrame() {
  DragPlayer* ball = ball_.get();
  if (!ball || UI::LevelPaused()) return;
  // Tested before Sink, so a sink that is under way cannot restart a level already decided.
  if (UI::LevelDecided()) {
    if (sinking()) {
      sinkLeft_ = 0;
      if (SceneObject* look = Look(*ball)) look->SetLocalScale(lookScale_);
    }
    return;
  }
  // Must come before the isActiveAndEnabled test: this hole disabled the ball itself, and that
  // test would return before the sink could finish.
  if (sinking()) {
    Sink(*ball);
    return;
  }
  const float cell = std::fabs(object().lossyScale().x);
  // A ball held by another hole, or not steering at all, falls nowhere.
  if (!ball->isActiveAndEnabled()) {
    travel_.Forget();
    return;
  }
  if (travel_.Passed(*ball, object().position().xy(), kFallRadius * cell)) Fall(*ball);
}

void Hole::Fall(DragPlayer& ball) {
  ball.EndHold();
  ball.SetEnabled(false);
  if (PhysicsBody2D* body = ball.GetComponent<PhysicsBody2D>()) body->Halt();
  ball.object().SetPosition({object().position().x, object().position().y, ball.object().position().z});
  // Saved before Sink first changes the scale; both ways of putting the look back rely on it.
  if (SceneObject* look = Look(ball)) lookScale_ = look->localScale();
  sinkLeft_ = kSinkSeconds;
  if (SoundManager* sounds = SoundManager::s_instance.get()) sounds->EffectSound(sound);
}

void Hole::Sink(DragPlayer& ball) {
  sinkLeft_ -= game().deltaTime();
  if (PhysicsBody2D* body = ball.GetComponent<PhysicsBody2D>()) body->Halt();
  SceneObject* look = Look(ball);
  if (sinkLeft_ > 0) {
    // Falls evenly from 1 to kSunkScale: with 0.2 seconds left, 0.15 + 0.85 * 0.5 = 0.575.
    const float k = kSunkScale + (1 - kSunkScale) * sinkLeft_ / kSinkSeconds;
    if (look) look->SetLocalScale({lookScale_.x * k, lookScale_.y * k, lookScale_.z});
    return;
  }
  sinkLeft_ = 0;
  // A mode never stored reads as classic, so the level restarts.
  const int32_t mode = game().prefs().GetInt(StoreKeys::kModeSelection, StoreKeys::kModeClassic);
  if (mode == StoreKeys::kModeTimed || mode == StoreKeys::kModeEnemy) {
    if (look) look->SetLocalScale(lookScale_);
    Surface(ball);
    return;
  }
  if (UI* ui = UI::ui_Intance.get()) {
    ui->onRestart();
  } else {
    game().SetTimeScale(1);
    game().ReloadScene();
  }
}

void Hole::Surface(DragPlayer& ball) {
  const Vec3 start = start_ ? start_->position() : ball.object().position();
  ball.SetEnabled(true);
  ball.JumpTo(start.xy());
  if (PhysicsBody2D* body = ball.GetComponent<PhysicsBody2D>()) body->Halt();
  ball.EndHold();
}

}  // namespace rollmaze
