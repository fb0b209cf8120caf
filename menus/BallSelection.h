#pragma once
// BallSelection: the carousel of the eleven ball designs. Shows the coin balance and the price of
// the ball on show, buys the ball on show with coins, and picks an owned ball for play.
//
// Ownership lives in the store alone (ball n is owned when its key, "One" to "Eleven", holds n);
// the locks and the owned balls' prices are redrawn from it every frame. Lists shorter than
// eleven, missing objects and button names outside 1 to 11 never index outside a list: the
// missing entries are skipped, and a ball without a lock or a price cannot be bought or picked.
//
// The screen opens on the ball in use ("BallNumber", when that ball is owned; else the first),
// whose card carries its "IN USE" mark. The buy button shows "BUY" with the price (priceTag) for a
// ball not owned and "OWNED" (ownedMark) without a price for an owned one; buying without enough coins shakes the price,
// shows "Not enough coins" for a moment and plays the `denied` sound, and stores nothing.

#include <cstdint>
#include <vector>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class AudioSource;
class SceneObject;
class TextLabel;
class UiAnimator;

class BallSelection : public Component {
 public:
  static void Describe(Binder<BallSelection>& b);

  static constexpr int32_t kBallCount = 11;

  std::vector<Handle<SceneObject>> TotelBalls;  // one object per ball, in ball order
  std::vector<Handle<SceneObject>> BallLock;  // a ball is not owned while its lock is active
  std::vector<int32_t> BallAmount;  // prices in coins; owned balls' entries become 0
  Handle<SceneObject> leftArrow;
  Handle<SceneObject> rightArrow;
  Handle<TextLabel> totelA;  // the coin balance
  Handle<TextLabel> ballA;  // the price of the ball on show
  int32_t counterLevel = 0;  // index of the ball on show, 0 to 10
  static inline int32_t unlockCounter = 0;  // "Unlock Ball" as read at the start
  static inline int32_t totelAmount = 0;  // the coin balance
  static inline int32_t amountOfBall = 0;  // the price on show
  Handle<SceneObject> audio;  // its audio source follows the sound switch
  Handle<UiAnimator> ball1;  // the cards, ball1 being the first ball's
  Handle<UiAnimator> ball2;
  Handle<UiAnimator> ball3;
  Handle<UiAnimator> ball4;
  Handle<UiAnimator> ball5;
  Handle<UiAnimator> ball6;
  Handle<UiAnimator> ball7;
  Handle<UiAnimator> ball8;
  Handle<UiAnimator> ball9;
  Handle<UiAnimator> ball10;
  Handle<UiAnimator> ball11;
  Handle<UiAnimator> left;
  Handle<UiAnimator> right;
  Handle<UiAnimator> back;
  Handle<UiAnimator> logo;
  std::vector<Handle<SceneObject>> inUse;  // one "IN USE" mark per ball, in ball order
  Handle<SceneObject> ownedMark;  // "OWNED" on the buy button, for an owned ball
  Handle<SceneObject> priceTag;  // "BUY", the coin and the price, for a ball not owned
  Handle<SceneObject> notEnough;  // shown for a moment after a purchase the balance cannot cover
  Handle<AudioSource> deniedSound;
  SoundRef denied;
  // Seconds "Not enough coins" stays, and the price shakes.
  static constexpr float kNotEnoughSeconds = 1.6f;
  static constexpr float kShakeSeconds = 0.45f;

  // The card of the ball in use alone, "Unlock Ball" locks opened, "One" = 1, its price, elements
  // moved in, sound switch applied.
  void OnBegin() override;
  // Balance and price labels, then every ball's lock and price from its ownership key; the buy
  // button's caption and price, the "IN USE" marks; the shake and the message run out.
  void OnFrame() override;

  // Picks the ball named by the button (its 1-based number) when it is owned: "BallNumber", then
  // the level selection. A ball not owned, or a name that is not 1 to 11, does nothing.
  void _OnBallSelect(SceneObject& levelNumber);
  // Buys the ball on show when it is locked and the balance covers its price: its ownership key,
  // then the balance lowered by the price. The first ball is never sold. A balance short of the
  // price shakes the price, shows the message and plays the denied sound.
  void onClickBallLock();
  void onLeft();
  // Logs the new position (11 at the right end, where the position stays 10).
  void onRight();
  void onBack();

 private:
  // The card of ball number n (1 to 11); an empty handle for any other n.
  const Handle<UiAnimator>& Card(int32_t n) const;
  // Dims and stops the arrow that has no ball left its way.
  void ShowArrows();
  // Moves card `out` away and plays card `in`'s entry from the start; shows ball `shown`'s price.
  void Turn(int32_t out, int32_t in, int32_t shown);
  // The ball the screen opens on: "BallNumber" when it names an owned ball, else 0.
  int32_t BallInUse() const;
  void ShowOwnership(int32_t inUseIndex);
  void RunFeedback();

  float notEnoughLeft_ = 0;
  float shakeLeft_ = 0;
  Vec3 priceRest_{};
};

}  // namespace rollmaze
