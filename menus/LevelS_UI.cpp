/*
 * Builds the level screen from the preference store and turns button presses into a stored level
 * and a scene change. OnCreate must run before OnBegin: it reads the mode and its unlock counter,
 * sets locks and badges, and leaves the level to play in next_, from which OnBegin picks the
 * opening page. OnFrame then compares the focused or held button with shownBest_ and redraws the
 * best-time strip when the level changes. The level lists are parallel, so one index addresses the
 * same level in each.
 */
#include "menus/LevelS_UI.h"

#include <algorithm>
#include <string>

#include "ads/AdsNetwork.h"
#include "menus/ItemNumber.h"
#include "menus/MenuObjects.h"
#include "menus/SoundSwitch.h"
#include "platform/Button.h"
#include "platform/ButtonFocus.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "play/RunTimeText.h"
#include "play/StoreKeys.h"

namespace rollmaze {

namespace {

// Zero-based index of the last of six pages.
constexpr int32_t kLastPage = 5;

}  // namespace

void LevelS_UI::Describe(Binder<LevelS_UI>& b) {
  b.Field("levels", &LevelS_UI::levels)
      .Field("locks", &LevelS_UI::locks)
      .Field("unlocks", &LevelS_UI::unlocks)
      .Field("levelPanels", &LevelS_UI::levelPanels)
      .Field("checks", &LevelS_UI::checks)
      .Field("stars", &LevelS_UI::stars)
      .Field("leftArrow", &LevelS_UI::leftArrow)
      .Field("rightArrow", &LevelS_UI::rightArrow)
      .Field("unlockedLevelsInStandard", &LevelS_UI::unlockedLevelsInStandard)
      .Field("unlockedLevelsInTime", &LevelS_UI::unlockedLevelsInTime)
      .Field("unlockedLevelsInEnemy", &LevelS_UI::unlockedLevelsInEnemy)
      .Field("counterLevel", &LevelS_UI::counterLevel)
      .Field("audio", &LevelS_UI::audio)
      .Field("left", &LevelS_UI::left)
      .Field("right", &LevelS_UI::right)
      .Field("back", &LevelS_UI::back)
      .Field("logo", &LevelS_UI::logo)
      .Field("keyFocus", &LevelS_UI::keyFocus)
      .Field("bestStrip", &LevelS_UI::bestStrip)
      .Field("bestText", &LevelS_UI::bestText)
      .Method("_OnLevelSelect", &LevelS_UI::_OnLevelSelect)
      .Method("onNextBack", &LevelS_UI::onNextBack)
      .Method("onLeft", &LevelS_UI::onLeft)
      .Method("onRight", &LevelS_UI::onRight);
}

void LevelS_UI::OnCreate() {
  // The size of unlocks drives the loop; a shorter list yields null from ObjectAt, which SetActive
  // ignores.
  for (size_t i = 0; i < unlocks.size(); ++i) {
    auto index = static_cast<int32_t>(i);
    SetActive(ObjectAt(unlocks, index), false);
    SetActive(ObjectAt(locks, index), true);
    SetActive(ObjectAt(levels, index), true);
    SetActive(ObjectAt(checks, index), false);
    SetActive(ObjectAt(stars, index), false);
  }
  for (const auto& page : levelPanels) SetActive(page, false);
  SetActive(ObjectAt(levelPanels, 0), true);

  SetActive(bestStrip, false);
  PreferenceStore& prefs = game().prefs();
  int32_t modeChosen = prefs.GetInt(StoreKeys::kModeSelection, 0);
  mode_ = modeChosen;
  std::string_view key = StoreKeys::UnlockCounterKey(modeChosen);
  // A mode without a counter gives null and ends the setup below, so next_ stays -1 and OnBegin
  // falls back to page 0.
  int32_t* counter = modeChosen == StoreKeys::kModeClassic ? &unlockedLevelsInStandard
                     : modeChosen == StoreKeys::kModeTimed ? &unlockedLevelsInTime
                     : modeChosen == StoreKeys::kModeEnemy ? &unlockedLevelsInEnemy
                                                           : nullptr;
  if (!counter) return;

  // Adding nothing creates the key with 0 and leaves a counter another run raised as it is.
  if (prefs.GetInt(key, 0) == 0) prefs.AddInt(key, 0);
  int32_t highest = prefs.GetInt(key, 0);
  *counter = highest;
  // The bound is inclusive because the counter is itself the index of the newest open level: a
  // counter of 3 opens indexes 0 to 3, four levels.
  for (int32_t i = 0; i <= highest && static_cast<size_t>(i) < locks.size(); ++i)
    SetActive(ObjectAt(locks, i), false);

  int32_t levelCount = static_cast<int32_t>(unlocks.size());
  // With 60 levels and a counter of 60 (all won), level 59 is stored. The test for an empty list
  // is needed because std::clamp is undefined when its upper bound, here -1, lies below the lower
  // one.
  prefs.SetInt(StoreKeys::kLevelID, levelCount > 0 ? std::clamp(highest, 0, levelCount - 1) : highest);
  ShowWins(modeChosen, highest);
  if (levelCount > 0) MarkNext(std::clamp(highest, 0, levelCount - 1));
}

void LevelS_UI::MarkNext(int32_t level) {
  next_ = level;
  SetActive(ObjectAt(unlocks, level), true);
  SceneObject* button = ObjectAt(levels, level);
  if (ButtonFocus* focus = keyFocus.get(); focus && button)
    focus->first.insert(focus->first.begin(), Handle<SceneObject>(button));
}

int32_t LevelS_UI::LevelOf(const SceneObject* button) const {
  if (!button) return -1;
  // A gone handle yields null and cannot match, since a null button has already returned.
  for (size_t i = 0; i < levels.size() && i < unlocks.size(); ++i)
    if (levels[i].get() == button) return static_cast<int32_t>(i);
  return -1;
}

void LevelS_UI::OnFrame() {
  const SceneObject* shown = nullptr;
  if (ButtonFocus* focus = keyFocus.get())
    if (Button* b = focus->focused()) shown = &b->object();
  // The held button counts only when nothing has the focus. A focused button that is no level
  // button gives -1 and hides the strip, even if a level button is held.
  if (!shown)
    if (Component* held = game().heldButton()) shown = &held->object();
  int32_t level = LevelOf(shown);
  if (level != shownBest_) ShowBest(level);
}

void LevelS_UI::ShowBest(int32_t level) {
  // Remembering the level keeps OnFrame from reading the store and rebuilding the text each frame.
  // The initial -2 differs from the -1 for no level, so the first frame always sets the strip.
  shownBest_ = level;
  // Times are stored in whole milliseconds, and 0 stands for no time. For level index 6 with 12400
  // stored, the text names level 7 and formats 12400 / 1000.0 = 12.4 seconds; an integer divisor
  // would drop the fraction.
  int32_t best = level >= 0 ? game().prefs().GetInt(StoreKeys::BestTimeKey(mode_, level), 0) : 0;
  SetActive(bestStrip, best > 0);
  if (TextLabel* text = bestText.get(); text && best > 0)
    text->text = "LEVEL " + std::to_string(level + 1) + "   BEST " + RunTimeText(best / 1000.0);
}

void LevelS_UI::ShowWins(int32_t mode, int32_t highest) {
  PreferenceStore& prefs = game().prefs();
  for (size_t i = 0; i < unlocks.size(); ++i) {
    auto index = static_cast<int32_t>(i);
    int32_t best = prefs.GetInt(StoreKeys::BestStarsKey(mode, index), 0);
    bool rated = best >= 1 && best <= 3;
    // The check needs the counter, the stars do not: a level with 1 to 3 stored stars shows them
    // even at or above the counter.
    SetActive(ObjectAt(checks, index), !rated && index < highest);
    SceneObject* row = ObjectAt(stars, index);
    if (!row || !rated) continue;
    row->SetActive(true);
    int32_t rank = 0;
    // rank is raised before the comparison, so children count from 1: with best 2 the first child
    // is hidden, the second shown and the third hidden.
    for (const auto& count : row->children()) count->SetActive(++rank == best);
  }
}

void LevelS_UI::OnBegin() {
  game().SetTimeScale(1);
  counterLevel = 0;
  SceneObject* nextButton = next_ >= 0 ? ObjectAt(levels, next_) : nullptr;
  // The page is found by asking which panel contains the button, so pages may hold different
  // numbers of levels.
  for (size_t page = 0; nextButton && page < levelPanels.size(); ++page)
    if (SceneObject* panel = levelPanels[page].get(); panel && nextButton->IsDescendantOf(*panel))
      counterLevel = static_cast<int32_t>(page);
  ShowPage();
  for (const auto* element : {&left, &right, &back, &logo})
    if (UiAnimator* a = element->get()) a->MoveIn(AnimationScope::Self);
  FollowSoundSwitch(audio, game().prefs());
}

void LevelS_UI::_OnLevelSelect(SceneObject& levelNumber) {
  // The smaller of the two sizes is the limit, so an accepted index is valid in both lists: "7"
  // gives 6, but only if both hold at least seven entries.
  auto index = ItemIndex(levelNumber.name(), std::min(locks.size(), unlocks.size()));
  if (!index) return;
  SceneObject* lock = ObjectAt(locks, *index);
  // A lock that no longer exists cannot say the level is open.
  if (!lock || lock->activeSelf()) return;

  for (const auto& marker : unlocks) SetActive(marker, false);
  PreferenceStore& prefs = game().prefs();
  // The level is stored before the scene is requested, because "LevelID" is how the choice is
  // handed on.
  prefs.SetInt(StoreKeys::kLevelID, *index);
  SetActive(ObjectAt(unlocks, *index), true);
  AdsNetwork::showInterstitials();
  game().app().Log("Load Scene");
  game().LoadScene("GamePlay");
  game().app().Log(std::to_string(prefs.GetInt(StoreKeys::kLevelID, 0)));
}

void LevelS_UI::onNextBack(SceneObject& obj) {
  const std::string& name = obj.name();
  if (name == "Next") {
    game().LoadScene("GamePlay");
  } else if (name == "Back") {
    game().LoadScene("Mode Selection");
  }
}

void LevelS_UI::onLeft() {
  // The page is clamped before the step as well as after it, so an out-of-range value still moves
  // by one page: 9 becomes 5, then 4.
  counterLevel = std::max(std::clamp(counterLevel, 0, kLastPage) - 1, 0);
  ShowPage();
}

void LevelS_UI::onRight() {
  counterLevel = std::min(std::clamp(counterLevel, 0, kLastPage) + 1, kLastPage);
  ShowPage();
}

// A scene with fewer than six pages keeps the page within the ones it has.
void LevelS_UI::ShowPage() {
  // Three panels give a last page of 2. An empty list gives -1, which std::max raises to 0 for the
  // clamp, while the right arrow still compares with -1 and so is spent.
  int32_t lastPage = std::min(kLastPage, static_cast<int32_t>(levelPanels.size()) - 1);
  counterLevel = std::clamp(counterLevel, 0, std::max(lastPage, 0));
  for (const auto& page : levelPanels) SetActive(page, false);
  SetActive(ObjectAt(levelPanels, counterLevel), true);
  ShowCarouselArrow(leftArrow.get(), counterLevel > 0);
  ShowCarouselArrow(rightArrow.get(), counterLevel < lastPage);
}

}  // namespace rollmaze
