/*
 * Fills the goal labels from the level set-up, the stored mode and the ball. OnBegin does the work
 * that is needed once, the coin total, the par text and the clock panel, and then runs OnFrame so
 * the labels are right before the first frame. OnFrame reads the ball's own count and the UI's run
 * time.
 */
#include "screens/LevelGoals.h"

#include <algorithm>

#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "play/CoinManager.h"
#include "play/LevelSelection.h"
#include "play/LevelStars.h"
#include "play/RunTimeText.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"

namespace rollmaze {

namespace {

// Text is only assigned when it changes: a label draws its text anew after each change.
void Show(const Handle<TextLabel>& label, const std::string& text) {
  if (TextLabel* l = label.get(); l && l->text != text) l->text = text;
}

}  // namespace

void LevelGoals::Describe(Binder<LevelGoals>& b) {
  b.Field("coins", &LevelGoals::coins)
      .Field("clockPanel", &LevelGoals::clockPanel)
      .Field("clock", &LevelGoals::clock)
      .Field("par", &LevelGoals::par)
      .Field("levelSetUp", &LevelGoals::levelSetUp);
}

void LevelGoals::OnBegin() {
  LevelSelection* setUp = levelSetUp.get();
  SceneObject* level = setUp ? setUp->CurrentLevelObject() : nullptr;
  // Counted before the ball takes coins, so it stays the full total. Without a level it is 0, and
  // the clamp in OnFrame then gives "0 / 0".
  total_ = level ? CoinsLeft(*level) : 0;
  float parSeconds = setUp ? setUp->ParTime(setUp->currentLevel) : 0;
  Show(par, parSeconds > 0 ? "PAR " + RunTimeText(parSeconds) : std::string("NO PAR"));
  bool timed = game().prefs().GetInt(StoreKeys::kModeSelection, 0) == StoreKeys::kModeTimed;
  if (SceneObject* panel = clockPanel.get()) panel->SetActive(!timed);
  OnFrame();
}

void LevelGoals::OnFrame() {
  // The ball counts what it takes, so the level's objects are not walked every frame.
  LevelSelection* setUp = levelSetUp.get();
  SceneObject* ball = setUp ? setUp->player.get() : nullptr;
  const CoinManager* taker = ball ? ball->GetComponent<CoinManager>() : nullptr;
  // With a total of 5, a count of 7 shows as 5; a missing ball or CoinManager shows 0.
  int32_t taken = taker ? std::clamp(taker->taken(), 0, total_) : 0;
  Show(coins, std::to_string(taken) + " / " + std::to_string(total_));
  UI* ui = UI::ui_Intance.get();
  Show(clock, RunTimeText(ui ? ui->RunSeconds() : 0));
}

}  // namespace rollmaze
