/*
 * Turns the ball's motion and an enemy's touch into sound, vibration and a flashing, shaking look.
 * OnFrame measures speed from the change in position; once the ball has stood still long enough,
 * CheckBump looks for a wall along the last heading. Touched saves the look's colour and place,
 * and Flash changes them until it puts them back.
 */
#include "play/BallFeedback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "play/BallRoll.h"
#include "play/SoundManager.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"

namespace rollmaze {

namespace {

constexpr float kFlashBeat = 0.08f;  // seconds per colour of the flash
// Between the red beats the look fades: a tint alone does not show on a dark design.
constexpr float kFadedAlpha = 0.3f;
constexpr float kLeast = 0.2f;  // the quietest bump that still plays
// Shake frequencies (radians a second): unrelated, so the look wobbles rather than swings.
constexpr float kShakeX = 90, kShakeY = 67;

SpriteRenderer* SpriteOf(const Handle<SceneObject>& look) {
  SceneObject* o = look.get();
  return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

void BallFeedback::Describe(Binder<BallFeedback>& b) {
  b.Field("look", &BallFeedback::look)
      .Field("flashColor", &BallFeedback::flashColor)
      .Field("shakeDistance", &BallFeedback::shakeDistance)
      .Field("touchSeconds", &BallFeedback::touchSeconds)
      .Field("wallReach", &BallFeedback::wallReach)
      .Field("minBumpSpeed", &BallFeedback::minBumpSpeed)
      .Field("loudSpeed", &BallFeedback::loudSpeed);
}

void BallFeedback::Vibrate(int milliseconds) {
  if (game().prefs().GetInt(StoreKeys::kSound, 0) == StoreKeys::kSwitchOn)
    game().app().Vibrate(milliseconds);
}

void BallFeedback::Touched() {
  if (SoundManager* sounds = SoundManager::s_instance.get()) sounds->FailSound();
  Vibrate(kTouchVibration);
  if (!look) return;
  // A touch during a flash keeps the values saved earlier: reading them now would take the tinted,
  // shifted look for its resting state.
  if (!flashing_) {
    SpriteRenderer* sprite = SpriteOf(look);
    lookColor_ = sprite ? sprite->color : Color::White();
    lookRest_ = look->localPosition();
  }
  StopAllRoutines();
  flashing_ = true;
  StartRoutine(Flash(Handle<BallFeedback>(this)));
}

// Holds a handle and looks it up again after each wait, since the component may be gone by then.
DeferredRoutine BallFeedback::Flash(Handle<BallFeedback> self) {
  float elapsed = 0;
  while (BallFeedback* fx = self.get()) {
    SceneObject* shaken = fx->look.get();
    if (!shaken) co_return;
    SpriteRenderer* sprite = shaken->GetComponent<SpriteRenderer>();
    // Tested before the division below, so a touchSeconds of 0 restores the look at once.
    if (elapsed >= fx->touchSeconds) {
      if (sprite) sprite->color = fx->lookColor_;
      shaken->SetLocalPosition(fx->lookRest_);
      fx->flashing_ = false;
      co_return;
    }
    // With the default fields, 0.2 s in: fade is 0.67, beat 2 is even and shows flashColor, and
    // the shake reaches 0.08.
    float fade = 1 - elapsed / fx->touchSeconds;
    bool flashed = static_cast<int>(elapsed / kFlashBeat) % 2 == 0;
    Color faded = fx->lookColor_;
    faded.a *= kFadedAlpha;
    if (sprite) sprite->color = flashed ? fx->flashColor : faded;
    float reach = fx->shakeDistance * fade;
    shaken->SetLocalPosition(fx->lookRest_ + Vec3{std::sin(elapsed * kShakeX) * reach,
                                                  std::sin(elapsed * kShakeY) * reach * 0.6f, 0});
    co_await NextFrame{};
    if (BallFeedback* still = self.get()) elapsed += still->game().deltaTime();
  }
}

// With loudSpeed 8, a speed of 4 gives 0.5, while 1.2 gives 0.15, raised to kLeast.
float BallFeedback::BumpLoudness(float speed) const {
  if (!std::isfinite(speed) || speed < minBumpSpeed || speed <= 0) return 0;
  float full = loudSpeed > 0 ? speed / loudSpeed : 1;
  return std::clamp(full, kLeast, 1.0f);
}

void BallFeedback::OnFrame() {
  Vec2 at = object().position().xy();
  Vec2 step = last_ ? at - *last_ : Vec2{};
  last_ = at;
  float dt = game().deltaTime();
  // last_ is already updated, so movement during a pause is not taken for a step afterwards.
  if (UI::LevelPaused() || UI::LevelDecided() || !(dt > 0)) {
    movingSpeed_ = lastSpeed_ = 0;
    return;
  }
  float distance = Length(step);
  if (distance > 1e-4f) {
    stillFor_ = 0;
    // A longer step leaves heading and speeds alone, but still restarts the standstill clock.
    if (distance <= BallRoll::kMaxRollStep) {
      heading_ = Normalized(step);
      // The step that meets the wall is cut short: the speed before it counts too.
      float speed = distance / dt;
      // Frames at 6 and then 2 units a second keep 6 for the bump.
      movingSpeed_ = std::max(speed, lastSpeed_);
      lastSpeed_ = speed;
    }
    return;
  }
  stillFor_ += dt;
  if (stillFor_ < kStoppedAfter || movingSpeed_ <= 0) return;
  lastSpeed_ = 0;
  // Taking the speed out makes each stop checked once, even if CheckBump then rejects it.
  CheckBump(std::exchange(movingSpeed_, 0.0f));
}

void BallFeedback::CheckBump(float speed) {
  float loudness = BumpLoudness(speed);
  if (loudness <= 0 || game().time() - lastBump_ < kBumpGap) return;
  // A wallReach of 0.5 at scale 2 or -2 casts 1 world unit.
  float reach = wallReach * std::fabs(object().lossyScale().x);
  RaycastHit hit = game().physics().Raycast(object().position().xy(), heading_, reach);
  if (!hit || hit.collider->object().tag() != "Wall") return;
  // Set only for a wall stop, so stopping in the open does not hold back the next bump.
  lastBump_ = game().time();
  if (SoundManager* sounds = SoundManager::s_instance.get()) sounds->BumpSound(loudness);
  if (loudness >= kHardBump) Vibrate(kBumpVibration);
}

}  // namespace rollmaze
