#pragma once
// CoinManager: on the ball. Counts every coin it touches into "Totel Amount" at once, refreshes the
// coin label, plays the coin sound and lets the coin fly off the top of the screen, shrinking,
// until it is removed half a second later.

#include <cstdint>

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class Collider2D;
class SceneObject;

class CoinManager : public Component {
 public:
  static void Describe(Binder<CoinManager>& b);

  // Screen point (pixels, z = depth) the coins fly toward: the top edge above the coin target.
  Vec3 targetPosition{};

  // Fixes the flight target and asks for the label to be refreshed one second later. The coin
  // target's x is a screen x; a UI element's canvas x is turned into screen pixels first. Without
  // a sound manager or coin target the x stays as it was.
  void OnBegin() override;
  // Shows the stored balance in the coin label (called by name). Nothing without a live UI.
  void Wait();
  // A "Coin" is counted once: its trigger is switched off, and a contact with a switched-off
  // coin trigger is ignored. Other tags do nothing.
  void OnOverlapBegin(Collider2D& other) override;
  // A new flight of `coin` toward the target, not started; `rate` is progress per second. A coin
  // that goes away meanwhile is skipped; the routine ends once this component is gone.
  DeferredRoutine CoinAnimation(float rate, Handle<SceneObject> coin);
  // Coins counted since this component was made: the level's coins taken.
  int32_t taken() const { return taken_; }

 private:
  static DeferredRoutine Flight(Handle<CoinManager> self, float rate, Handle<SceneObject> coin);
  void ShowBalance(int32_t balance) const;

  int32_t taken_ = 0;
};

}  // namespace rollmaze
