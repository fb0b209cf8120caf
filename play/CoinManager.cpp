/*
 * Turns a contact with a coin into a stored count, a label update, a sound and a flight. OnBegin
 * fixes the flight's end in screen pixels, and each Flight converts it to a world point again
 * every frame, so coins keep heading for the same screen spot while the camera moves. The count is
 * stored at contact and does not depend on the flight finishing.
 */
#include "play/CoinManager.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "play/SoundManager.h"
#include "play/StoreKeys.h"
#include "play/StoredCounter.h"
#include "screens/UI.h"

namespace rollmaze {

namespace {

constexpr float kFlightRate = 2;
constexpr float kTargetDepth = 4;
constexpr float kLabelDelay = 1;
const Vec3 kFlownScale{0.1f, 0.1f, 0.1f};

// A UI object's position is in canvas units; the flight target is in screen pixels.
float ScreenX(const SceneObject& target) {
  float x = target.position().x;
  if (target.GetComponent<UiElement>()) return CanvasFit::For(target.game().screenSize()).ToScreen({x, 0}).x;
  return x;
}

}  // namespace

void CoinManager::Describe(Binder<CoinManager>& b) {
  b.Method("Wait", &CoinManager::Wait);
}

void CoinManager::OnBegin() {
  SoundManager* sounds = SoundManager::s_instance.get();
  if (SceneObject* target = sounds ? sounds->cointTarget.get() : nullptr) {
    targetPosition = target->position();
    targetPosition.x = ScreenX(*target);
  }
  // From the target only x is kept: y becomes the screen's height in whole pixels and z a fixed
  // depth.
  targetPosition.y = static_cast<float>(static_cast<int32_t>(game().screenSize().y));
  targetPosition.z = kTargetDepth;
  ScheduleCall("Wait", kLabelDelay);
}

void CoinManager::ShowBalance(int32_t balance) const {
  UI* ui = UI::ui_Intance.get();
  if (TextLabel* label = ui ? ui->Score.get() : nullptr) label->text = " " + std::to_string(balance);
}

void CoinManager::Wait() { ShowBalance(game().prefs().GetInt(StoreKeys::kTotelAmount, 0)); }

void CoinManager::OnOverlapBegin(Collider2D& other) {
  SceneObject& coin = other.object();
  if (coin.tag() != "Coin" || !other.enabled()) return;
  StartRoutine(CoinAnimation(kFlightRate, Handle<SceneObject>(&coin)));
  // With this trigger off, the enabled check above turns away a repeated contact while the coin is
  // still flying.
  Collider2D* trigger = coin.GetComponent<CircleCollider2D>();
  (trigger ? trigger : &other)->SetEnabled(false);
  ++taken_;

  PreferenceStore& prefs = game().prefs();
  ShowBalance(RaiseStoredCounter(prefs, StoreKeys::kTotelAmount));
  if (SoundManager* sounds = SoundManager::s_instance.get()) sounds->CoinSound();
}

DeferredRoutine CoinManager::CoinAnimation(float rate, Handle<SceneObject> coin) {
  return Flight(Handle<CoinManager>(this), rate, coin);
}

// Static and given handles, so the routine holds no raw pointer to the component or coin across a
// wait; both are looked up again after each one.
DeferredRoutine CoinManager::Flight(Handle<CoinManager> self, float rate, Handle<SceneObject> coin) {
  float speed = 0;
  while (CoinManager* manager = self.get()) {
    Game& game = manager->game();
    speed += game.deltaTime() * rate;
    SceneObject* flying = coin.get();
    Camera* camera = game.mainCamera();
    if (flying && camera) {
      Vec3 target = camera->ScreenToWorldPoint(manager->targetPosition);
      // Each Lerp starts from the present pose, so the shares compound. At 0.1 s a frame and rate
      // 2 they are 0.2, 0.4, 0.6, 0.8 and 1, leaving 0.8, 0.48, 0.19, 0.04 and 0 of the way.
      flying->SetPosition(Lerp(flying->position(), target, speed));
      flying->SetLocalScale(Lerp(flying->localScale(), kFlownScale, speed));
    }
    co_await NextFrame{};
    // Checked after the wait, so the final pose lasts a frame. The manager may be gone by now,
    // hence the coin's own game is used; progress also runs without a camera, so the coin is still
    // removed.
    if (speed >= 1) {
      if (SceneObject* done = coin.get()) done->game().Destroy(*done);
      co_return;
    }
  }
}

}  // namespace rollmaze
