/*
 * Pages through three mode cards and stores the chosen mode before loading the next scene. The
 * counter names the card on show; each arrow press changes it by at most one, moves the
 * neighbouring card's content out and replays the entry of the new one. OnBegin must run first, as
 * it resets the counter and leaves only the first card active.
 */
#include "menus/ModeSelection.h"

#include <algorithm>

#include "menus/MenuObjects.h"
#include "menus/SoundSwitch.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/UiAnimator.h"
#include "play/StoreKeys.h"

namespace rollmaze {

namespace {

constexpr int32_t kLastCard = 2;

void MoveOut(const Handle<UiAnimator>& card) {
  if (UiAnimator* a = card.get()) a->MoveOut(AnimationScope::SelfAndChildren);
}

// Plays the card's entry from the start.
void Enter(const Handle<UiAnimator>& card) {
  // Without the reset, a card that was moved out earlier would not be put back to its starting
  // state before its entry.
  ResetUiAnimations(card);
  if (UiAnimator* a = card.get()) a->MoveIn(AnimationScope::SelfAndChildren);
}

}  // namespace

void ModeSelection::Describe(Binder<ModeSelection>& b) {
  b.Field("classicMode", &ModeSelection::classicMode)
      .Field("timeMode", &ModeSelection::timeMode)
      .Field("enemyMode", &ModeSelection::enemyMode)
      .Field("audio", &ModeSelection::audio)
      .Field("classic", &ModeSelection::classic)
      .Field("time", &ModeSelection::time)
      .Field("enemy", &ModeSelection::enemy)
      .Field("backButton", &ModeSelection::backButton)
      .Field("left", &ModeSelection::left)
      .Field("right", &ModeSelection::right)
      .Field("text", &ModeSelection::text)
      .Field("modeButton", &ModeSelection::modeButton)
      .Field("mode", &ModeSelection::mode)
      .Field("counter", &ModeSelection::counter)
      .Method("StandardMode", &ModeSelection::StandardMode)
      .Method("TimedMode", &ModeSelection::TimedMode)
      .Method("EnemyMode", &ModeSelection::EnemyMode)
      .Method("onLeft", &ModeSelection::onLeft)
      .Method("onRight", &ModeSelection::onRight)
      .Method("onBack", &ModeSelection::onBack);
}

void ModeSelection::OnBegin() {
  counter = 0;
  SetActive(classicMode, true);
  SetActive(timeMode, false);
  SetActive(enemyMode, false);
  for (const auto* element : {&backButton, &left, &right, &text, &mode, &modeButton})
    if (UiAnimator* a = element->get()) a->MoveIn(AnimationScope::Self);
  FollowSoundSwitch(audio, game().prefs());
  ShowArrows();
}

void ModeSelection::ShowArrows() {
  // left and right refer to animators, so the arrow object is reached through them; a missing one
  // is passed on as null and ignored.
  ShowCarouselArrow(left.get() ? &left.get()->object() : nullptr, counter > 0);
  ShowCarouselArrow(right.get() ? &right.get()->object() : nullptr, counter < kLastCard);
}

void ModeSelection::StandardMode() { Choose(StoreKeys::kModeClassic); }
void ModeSelection::TimedMode() { Choose(StoreKeys::kModeTimed); }
void ModeSelection::EnemyMode() { Choose(StoreKeys::kModeEnemy); }

void ModeSelection::Choose(int32_t chosen) {
  // The mode is written before the scene is requested, so the choice is already stored when the
  // next screen loads.
  game().prefs().SetInt(StoreKeys::kModeSelection, chosen);
  game().LoadScene("Ball Selection");
}

void ModeSelection::onRight() {
  // Clamping first keeps the addition in range for every starting value; at card 2 the result is 2
  // again, so that branch runs once more.
  counter = std::min(std::clamp(counter, 0, kLastCard) + 1, kLastCard);
  if (counter == 1) {
    // This card starts inactive, so it is activated before its content is animated.
    SetActive(timeMode, true);
    MoveOut(classic);
    Enter(time);
  } else if (counter == 2) {
    SetActive(enemyMode, true);
    MoveOut(time);
    Enter(enemy);
  }
  ShowArrows();
}

void ModeSelection::onLeft() {
  // No card needs activating on the way back: going from 2 to 1 returns to a card that onRight has
  // already activated, and card 0 has been active since OnBegin.
  counter = std::max(std::clamp(counter, 0, kLastCard) - 1, 0);
  if (counter == 1) {
    MoveOut(enemy);
    Enter(time);
  } else if (counter == 0) {
    MoveOut(time);
    Enter(classic);
  }
  ShowArrows();
}

void ModeSelection::onBack() { game().LoadScene("MainMenu"); }

}  // namespace rollmaze
