/*
 * Runs the ball carousel on top of the preference store. OnBegin picks the ball to open on and
 * brings its card in; the arrow handlers move counterLevel and let Turn swap the cards and the
 * price. Buying and picking only write to the store, and OnFrame reads it back to redraw locks,
 * prices and marks, so the screen follows the store rather than the clicks. Two countings run side
 * by side: list positions and counterLevel go from 0 to 10, card numbers and ownership keys from 1
 * to 11.
 */
#include "menus/BallSelection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "menus/ItemNumber.h"
#include "menus/MenuObjects.h"
#include "menus/SoundSwitch.h"
#include "platform/AudioSource.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "play/StoreKeys.h"

namespace rollmaze {

namespace {

constexpr int32_t kLastBall = BallSelection::kBallCount - 1;

// Entry i is the card of ball i + 1. Describe binds the cards through this table and Card looks
// them up in it, so its order must match both the ball order and kCardNames.
constexpr std::array<Handle<UiAnimator> BallSelection::*, BallSelection::kBallCount> kCards = {
    &BallSelection::ball1, &BallSelection::ball2, &BallSelection::ball3, &BallSelection::ball4,
    &BallSelection::ball5, &BallSelection::ball6, &BallSelection::ball7, &BallSelection::ball8,
    &BallSelection::ball9, &BallSelection::ball10, &BallSelection::ball11};

// Card returns a reference, so its answer for a number out of range must be an object that
// outlives the call.
const Handle<UiAnimator> kNoCard;

// The price of ball `index`; nullptr when the scene gave none.
int32_t* PriceAt(std::vector<int32_t>& prices, int32_t index) {
  // The result points into the scene's own list, which lets OnFrame set an owned ball's price to 0
  // in place.
  if (index < 0 || static_cast<size_t>(index) >= prices.size()) return nullptr;
  return &prices[static_cast<size_t>(index)];
}

void SetText(const Handle<TextLabel>& label, int32_t value) {
  if (TextLabel* l = label.get()) l->text = " " + std::to_string(value);
}

}  // namespace

void BallSelection::Describe(Binder<BallSelection>& b) {
  b.Field("TotelBalls", &BallSelection::TotelBalls)
      .Field("BallLock", &BallSelection::BallLock)
      .Field("BallAmount", &BallSelection::BallAmount)
      .Field("leftArrow", &BallSelection::leftArrow)
      .Field("rightArrow", &BallSelection::rightArrow)
      .Field("totelA", &BallSelection::totelA)
      .Field("ballA", &BallSelection::ballA)
      .Field("counterLevel", &BallSelection::counterLevel)
      .Field("audio", &BallSelection::audio);
  static constexpr const char* kCardNames[kBallCount] = {"ball1", "ball2", "ball3", "ball4",
                                                         "ball5", "ball6", "ball7", "ball8",
                                                         "ball9", "ball10", "ball11"};
  for (int32_t n = 0; n < kBallCount; ++n) b.Field(kCardNames[n], kCards[static_cast<size_t>(n)]);
  b.Field("left", &BallSelection::left)
      .Field("right", &BallSelection::right)
      .Field("back", &BallSelection::back)
      .Field("logo", &BallSelection::logo)
      .Field("inUse", &BallSelection::inUse)
      .Field("ownedMark", &BallSelection::ownedMark)
      .Field("priceTag", &BallSelection::priceTag)
      .Field("notEnough", &BallSelection::notEnough)
      .Field("deniedSound", &BallSelection::deniedSound)
      .Field("denied", &BallSelection::denied)
      .Method("_OnBallSelect", &BallSelection::_OnBallSelect)
      .Method("onClickBallLock", &BallSelection::onClickBallLock)
      .Method("onLeft", &BallSelection::onLeft)
      .Method("onRight", &BallSelection::onRight)
      .Method("onBack", &BallSelection::onBack);
}

const Handle<UiAnimator>& BallSelection::Card(int32_t n) const {
  if (n < 1 || n > kBallCount) return kNoCard;
  return this->*kCards[static_cast<size_t>(n - 1)];
}

// The stored choice counts from 0 and ownership from 1: a stored 2 is accepted only if the key of
// ball 3 holds 3. A stored number out of range or a ball not owned falls back to the first ball.
int32_t BallSelection::BallInUse() const {
  const PreferenceStore& prefs = game().prefs();
  int32_t k = prefs.GetInt(StoreKeys::kBallNumber, 0);
  if (k < 0 || k > kLastBall || prefs.GetInt(StoreKeys::BallOwnershipKey(k + 1), 0) != k + 1) return 0;
  return k;
}

void BallSelection::OnBegin() {
  unlockCounter = 0;
  // Everything is hidden first, so that the one ball activated below is the only one on show.
  for (const auto& ball : TotelBalls) SetActive(ball, false);

  PreferenceStore& prefs = game().prefs();
  unlockCounter = prefs.GetInt(StoreKeys::kUnlockBall, 0);
  totelAmount = prefs.GetInt(StoreKeys::kTotelAmount, 0);
  // A counter of 3 opens locks 0 to 2, and a counter above eleven is cut to eleven. This lasts
  // until the first OnFrame, which sets each lock from its ownership key.
  for (int32_t i = 0; i < std::min(unlockCounter, kBallCount); ++i) SetActive(ObjectAt(BallLock, i), false);
  // The first ball is given to the player here, before ownership is read; it cannot be bought.
  prefs.SetInt(StoreKeys::BallOwnershipKey(1), 1);
  counterLevel = BallInUse();
  SetActive(ObjectAt(TotelBalls, counterLevel), true);
  const int32_t* price = PriceAt(BallAmount, counterLevel);
  amountOfBall = price ? *price : 0;
  // RunFeedback adds its swing to this position, so it must be taken before a shake has moved the
  // tag.
  if (SceneObject* tag = priceTag.get()) priceRest_ = tag->localPosition();

  ResetUiAnimations(Card(counterLevel + 1));
  // as_const gives the members the same pointer type as Card's const result; a braced list of
  // mixed pointer types would not compile.
  for (const Handle<UiAnimator>* element : {&Card(counterLevel + 1), &std::as_const(left), &std::as_const(right),
                                            &std::as_const(back), &std::as_const(logo)})
    if (UiAnimator* a = element->get()) a->MoveIn(AnimationScope::Self);
  // The not-enough-coins sound has a source of its own, under the same switch.
  bool soundOn = FollowSoundSwitch(audio, prefs);
  if (AudioSource* sound = deniedSound.get()) sound->SetEnabled(soundOn);
  ShowArrows();
}

void BallSelection::ShowArrows() {
  ShowCarouselArrow(leftArrow.get(), counterLevel > 0);
  ShowCarouselArrow(rightArrow.get(), counterLevel < kLastBall);
}

void BallSelection::OnFrame() {
  const PreferenceStore& prefs = game().prefs();
  totelAmount = prefs.GetInt(StoreKeys::kTotelAmount, 0);
  SetText(totelA, totelAmount);
  SetText(ballA, amountOfBall);
  for (int32_t n = 1; n <= kBallCount; ++n) {
    // The key must hold the ball's own number; another non-zero value does not count as owned.
    bool owned = prefs.GetInt(StoreKeys::BallOwnershipKey(n), 0) == n;
    SetActive(ObjectAt(BallLock, n - 1), !owned);
    if (int32_t* price = PriceAt(BallAmount, n - 1); owned && price) *price = 0;
  }
  // Must follow the loop, because ShowOwnership reads ownership from the lock the loop has just
  // set.
  ShowOwnership(BallInUse());
  RunFeedback();
}

void BallSelection::ShowOwnership(int32_t inUseIndex) {
  for (size_t i = 0; i < inUse.size(); ++i) SetActive(inUse[i], int32_t(i) == inUseIndex);
  bool owned = !IsActive(ObjectAt(BallLock, std::clamp(counterLevel, 0, kLastBall)));
  SetActive(ownedMark, owned);
  SetActive(priceTag, !owned);
}

void BallSelection::RunFeedback() {
  // Unscaled time, so the message and the shake last equally long whatever the game's time scale
  // is.
  float dt = game().unscaledDeltaTime();
  notEnoughLeft_ = std::max(0.0f, notEnoughLeft_ - dt);
  SetActive(notEnough, notEnoughLeft_ > 0);
  SceneObject* tag = priceTag.get();
  if (!tag) return;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
  // A few fading swings either side, like a head shaken "no".
  float swing = 18 * (shakeLeft_ / kShakeSeconds) * std::sin(shakeLeft_ * 55);
  // Offset from the saved rest position, not the current one, so swings do not add up. The width
  // shrinks with the time left: up to 18 at the start, up to 9 at 0.225 seconds, and 0 at the end,
  // which leaves the tag exactly at rest.
  tag->SetLocalPosition({priceRest_.x + swing, priceRest_.y, priceRest_.z});
}

void BallSelection::onClickBallLock() {
  int32_t shown = std::clamp(counterLevel, 0, kLastBall);
  if (!IsActive(ObjectAt(BallLock, shown))) return;
  const int32_t* price = PriceAt(BallAmount, shown);
  if (!price) return;
  PreferenceStore& prefs = game().prefs();
  // Checked against the stored balance itself, so no purchase can take it below 0.
  totelAmount = prefs.GetInt(StoreKeys::kTotelAmount, 0);
  if (shown == 0) return;
  // A balance equal to the price is enough and leaves 0.
  if (totelAmount < *price) {
    notEnoughLeft_ = kNotEnoughSeconds;
    shakeLeft_ = kShakeSeconds;
    // Shown at once; RunFeedback then keeps it up until the time has run out.
    SetActive(notEnough, true);
    if (AudioSource* sound = deniedSound.get(); sound && !denied.empty()) sound->PlayOneShot(denied);
    return;
  }
  // One call names both the balance to lower and the ownership key to set. For the ball at index
  // 2, the key of ball 3 receives 3.
  prefs.Spend(StoreKeys::kTotelAmount, *price, StoreKeys::BallOwnershipKey(shown + 1), shown + 1);
}

void BallSelection::_OnBallSelect(SceneObject& levelNumber) {
  auto index = ItemIndex(levelNumber.name(), kBallCount);
  if (!index) return;
  SceneObject* lock = ObjectAt(BallLock, *index);
  // A lock that no longer exists cannot say the ball is owned.
  if (!lock || lock->activeSelf()) return;
  // Stores the position from 0, the form BallInUse expects, not the number on the button.
  game().prefs().SetInt(StoreKeys::kBallNumber, *index);
  game().LoadScene("Level Selection");
}

void BallSelection::onRight() {
  // Left unclamped at the top until it is logged, so a step from 10 logs 11 before the position
  // returns to 10.
  counterLevel = std::clamp(counterLevel, 0, kLastBall) + 1;
  game().app().Log(std::to_string(counterLevel));
  counterLevel = std::min(counterLevel, kLastBall);
  SetActive(ObjectAt(TotelBalls, counterLevel), true);
  // A step from index 2 to 3 sends card 3 out, brings card 4 in and shows the price at index 3.
  Turn(counterLevel, counterLevel + 1, counterLevel);
  ShowArrows();
}

void BallSelection::onLeft() {
  counterLevel = std::max(std::clamp(counterLevel, 0, kLastBall) - 1, 0);
  // A step from index 3 to 2 sends card 4 out, brings card 3 in and shows the price at index 2.
  Turn(counterLevel + 2, counterLevel + 1, counterLevel);
  ShowArrows();
}

// `out` and `in` are card numbers from 1, `shown` is a list position from 0. The entering card is
// reset before MoveIn so that its entry plays from the start even if it was on screen earlier. A
// ball without a price shows 0.
void BallSelection::Turn(int32_t out, int32_t in, int32_t shown) {
  if (UiAnimator* leaving = Card(out).get()) leaving->MoveOut(AnimationScope::SelfAndChildren);
  ResetUiAnimations(Card(in));
  if (UiAnimator* entering = Card(in).get()) entering->MoveIn(AnimationScope::Self);
  const int32_t* price = PriceAt(BallAmount, shown);
  amountOfBall = price ? *price : 0;
}

void BallSelection::onBack() { game().LoadScene("Mode Selection"); }

}  // namespace rollmaze
