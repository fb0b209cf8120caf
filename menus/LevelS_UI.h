#pragma once
// LevelS_UI: the level selection screen. On creation it opens the locks of the current mode's
// levels up to the stored unlock counter and stores the highest open level as the level to play;
// levels won before (below the counter, or with best stars stored) show their best stars, or a
// check when the stars are not known. It opens on the page of the level to play next, that level
// marked and the first the keys focus; a won level that the focus is on, or that a finger holds
// down, shows its best time in a strip. A level button plays its level if it is open (requesting an
// interstitial on the way), "Next" plays the stored level, "Back" returns to mode selection. Six
// pages of level buttons are paged with the arrows.
//
// Lists shorter than the scene promises, missing objects, and counters or button names outside
// the levels never index outside a list: the missing entries are skipped.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class ButtonFocus;
class SceneObject;
class TextLabel;
class UiAnimator;

class LevelS_UI : public Component {
 public:
  static void Describe(Binder<LevelS_UI>& b);

  std::vector<Handle<SceneObject>> levels;  // level buttons, by level index
  std::vector<Handle<SceneObject>> locks;  // a level is locked while its lock is active
  std::vector<Handle<SceneObject>> unlocks;  // markers; their count is the number of levels handled
  std::vector<Handle<SceneObject>> levelPanels;  // the six pages
  std::vector<Handle<SceneObject>> checks;  // per level: shown when won with unknown stars
  std::vector<Handle<SceneObject>> stars;  // per level: its n-th child alone shows n best stars
  Handle<SceneObject> leftArrow;
  Handle<SceneObject> rightArrow;
  int32_t unlockedLevelsInStandard = 0;  // the current mode's counter as read at creation
  int32_t unlockedLevelsInTime = 0;
  int32_t unlockedLevelsInEnemy = 0;
  int32_t counterLevel = 0;  // page on show, 0 to 5
  Handle<SceneObject> audio;  // its audio source follows the sound switch
  Handle<UiAnimator> left;
  Handle<UiAnimator> right;
  Handle<UiAnimator> back;
  Handle<UiAnimator> logo;
  Handle<ButtonFocus> keyFocus;  // the next level goes first in its list
  Handle<SceneObject> bestStrip;  // shown while a won level is focused or held
  Handle<TextLabel> bestText;  // "LEVEL 7   BEST 12.4"

  // Locks every level, shows page 0, then for modes 1 to 3 creates the mode's unlock counter
  // (0) when it reads 0, opens levels 0 up to the counter and writes "LevelID". The stored level
  // is the counter clamped to the levels handled, so "Next" never names a level the play scene
  // lacks; a mode other than 1 to 3 leaves every level locked and "LevelID" as it was. Then the
  // won levels get their badges (a stored star count outside 1 to 3 counts as unknown), the stored
  // level its marker and the first place in the key focus.
  void OnCreate() override;
  // Time scale 1, the page of the stored level (page 0 without one), the screen's elements moved
  // in, the sound switch applied.
  void OnBegin() override;
  // The best-time strip follows the focused or held level button.
  void OnFrame() override;

  // Plays the level named by the button (its 1-based number) when that level is open: marker,
  // "LevelID", one interstitial request, "Load Scene", the play scene. A locked level, or a name
  // that is not the number of a handled level, does nothing at all.
  void _OnLevelSelect(SceneObject& levelNumber);
  // "Next" plays the stored level; "Back" goes to mode selection; any other name does nothing.
  void onNextBack(SceneObject& obj);
  // Page back and forth; the arrow at an end of the pages is dimmed and inactive.
  void onLeft();
  void onRight();

 private:
  void ShowPage();
  void ShowWins(int32_t mode, int32_t highest);
  void MarkNext(int32_t level);
  // The level index of a level button, or -1 for any other object or none.
  int32_t LevelOf(const SceneObject* button) const;
  void ShowBest(int32_t level);

  int32_t next_ = -1;  // the level marked to play next; -1: none
  int32_t mode_ = 0;
  int32_t shownBest_ = -2;  // the level the strip was last set for
};

}  // namespace rollmaze
