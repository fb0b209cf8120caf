#pragma once
// ModeSelection: the carousel of the three mode cards (classic, timed, enemies), paged with the
// arrows. A card's button stores its mode under "Mode Selection" (1, 2, 3) and goes on to the ball
// selection; the back button returns to the main menu and stores nothing.
//
// After the start the carousel only ever activates cards; the cards' animated content moves in and
// out. References that are missing from the scene are skipped.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;
class UiAnimator;

class ModeSelection : public Component {
 public:
  static void Describe(Binder<ModeSelection>& b);

  Handle<SceneObject> classicMode;  // card objects
  Handle<SceneObject> timeMode;
  Handle<SceneObject> enemyMode;
  Handle<SceneObject> audio;  // its audio source follows the sound switch
  Handle<UiAnimator> classic;  // the cards' animated content
  Handle<UiAnimator> time;
  Handle<UiAnimator> enemy;
  Handle<UiAnimator> backButton;
  Handle<UiAnimator> left;
  Handle<UiAnimator> right;
  Handle<UiAnimator> text;
  Handle<UiAnimator> modeButton;
  Handle<UiAnimator> mode;
  int32_t counter = 0;  // card on show: 0 classic, 1 timed, 2 enemies

  // Shows the classic card alone, moves the screen's elements in, applies the sound switch.
  void OnBegin() override;

  void StandardMode();
  void TimedMode();
  void EnemyMode();
  // Pages back; at the first card the classic card's entry plays again. The arrow that has no
  // card left its way is dimmed and inactive.
  void onLeft();
  // Pages forward; at the last card the enemy card's entry plays again.
  void onRight();
  void onBack();

 private:
  void Choose(int32_t mode);
  void ShowArrows();
};

}  // namespace rollmaze
