/*
 * Runs a level's panels around a single decision. Play code starts the routines from Win and Fail;
 * each waits a second, makes sure through Holds that the level stands decided its way, and only
 * then opens its panel. Decide freezes the run time, works out the stars and stores a win at once,
 * so the panels only show results that are already fixed. The pause works through the game's time
 * scale, which the exits from the level set back to 1 before they load a scene.
 */
#include "screens/UI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ads/AdsNetwork.h"
#include "platform/AudioSource.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "play/AudioSwitches.h"
#include "play/LevelSelection.h"
#include "play/LevelStars.h"
#include "play/StoreKeys.h"
#include "play/StoredCounter.h"
#include "screens/WinSummary.h"

namespace rollmaze {

Handle<UI> UI::ui_Intance;

namespace {

constexpr float kPanelDelay = 1;
constexpr float kStarsDelay = 0.4f;
// Scaled time almost stands still: ten minutes of pause add 0.00006 s to the clock RunSeconds
// reads.
constexpr float kPausedTimeScale = 1e-7f;
// Only the first six background pictures take part in the draw.
constexpr size_t kBackgroundChoices = 6;

void SetActive(const Handle<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->SetActive(active);
}

void EnableAudio(const Handle<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get())
    if (auto* source = o->GetComponent<AudioSource>()) source->SetEnabled(on);
}

void MoveIn(const Handle<UiAnimator>& animator) {
  if (UiAnimator* a = animator.get()) a->MoveIn(AnimationScope::SelfAndChildren);
}

void MoveOut(const Handle<UiAnimator>& animator) {
  if (UiAnimator* a = animator.get()) a->MoveOut(AnimationScope::SelfAndChildren);
}

// Resets first, so a panel shown before, such as the pause panel on a second pause, plays its
// entry from the start.
void ReplayIn(const Handle<UiAnimator>& animator) {
  ResetUiAnimations(animator);
  MoveIn(animator);
}

void ShowBalance(const Handle<TextLabel>& label, int32_t balance) {
  if (TextLabel* l = label.get()) l->text = " " + std::to_string(balance);
}

}  // namespace

void UI::Describe(Binder<UI>& b) {
  b.Field("pausePanel", &UI::pausePanel)
      .Field("winPanel", &UI::winPanel)
      .Field("failPanel", &UI::failPanel)
      .Field("pauseButton", &UI::pauseButton)
      .Field("bgImages", &UI::bgImages)
      .Field("timePanel", &UI::timePanel)
      .Field("ratePanel", &UI::ratePanel)
      .Field("retryButton", &UI::retryButton)
      .Field("gamePlaySound", &UI::gamePlaySound)
      .Field("Score", &UI::Score)
      .Field("onComScore", &UI::onComScore)
      .Field("pause", &UI::pause)
      .Field("win", &UI::win)
      .Field("fail", &UI::fail)
      .Field("rate", &UI::rate)
      .Field("star1", &UI::star1)
      .Field("star2", &UI::star2)
      .Field("star3", &UI::star3)
      .Field("star4", &UI::star4)
      .Field("star5", &UI::star5)
      .Field("FiveStars", &UI::FiveStars)
      .Field("audio", &UI::audio)
      .Field("winStars", &UI::winStars)
      .Field("levelSetUp", &UI::levelSetUp)
      .Field("winSummary", &UI::winSummary)
      .Field("failReason", &UI::failReason)
      .Field("endPanel", &UI::endPanel)
      .Field("end", &UI::end)
      .Field("endMode", &UI::endMode)
      .Field("endStars", &UI::endStars)
      .Method("GamePlay", &UI::GamePlay)
      .Method("onPause", &UI::onPause)
      .Method("onResume", &UI::onResume)
      .Method("onRestart", &UI::onRestart)
      .Method("onMainMenu", &UI::onMainMenu)
      .Method("onNext", &UI::onNext)
      .Method("onLevel", &UI::onLevel)
      .Method("Mode", &UI::Mode)
      .Method("RatePanelOn", &UI::RatePanelOn)
      .Method("Starts", &UI::Starts)
      .Method("Rate", &UI::Rate)
      .Method("Later", &UI::Later);
}

void UI::OnBegin() {
  // A registered instance that still exists is kept; only a vacant handle is taken over.
  if (!ui_Intance.exists()) ui_Intance = Handle<UI>(this);
  startTime_ = game().time();

  SetActive(pauseButton, true);
  SetActive(pausePanel, false);
  SetActive(winPanel, false);
  SetActive(failPanel, false);
  SetActive(timePanel, false);
  SetActive(ratePanel, false);
  SetActive(endPanel, false);
  for (const auto& star : FiveStars) SetActive(star, false);

  for (const auto& image : bgImages) SetActive(image, false);
  if (!bgImages.empty()) {
    // With four pictures the draw is bounded by 4, with nine by 6. An empty list skips the draw,
    // as there is no picture to index.
    auto choices = static_cast<int32_t>(std::min(bgImages.size(), kBackgroundChoices));
    SetActive(bgImages[static_cast<size_t>(game().app().RandomInt(0, choices))], true);
  }

  PreferenceStore& prefs = game().prefs();
  // All panels were hidden above, so the countdown panel comes back only in this mode.
  if (prefs.GetInt(StoreKeys::kModeSelection, 0) == StoreKeys::kModeTimed) {
    SetActive(timePanel, true);
    SetActive(retryButton, false);
  }
  // The call is found by its name, so the "GamePlay" entry in Describe must keep the same
  // spelling. The same holds for "Starts" in RatePanelOn.
  ScheduleCall("GamePlay", kPanelDelay);
  EnableAudio(audio, SwitchReadsOn(prefs, StoreKeys::kSound));
  EnableAudio(gamePlaySound, SwitchReadsOn(prefs, StoreKeys::kMusic));
}

void UI::GamePlay() { SetActive(gamePlaySound, true); }

bool UI::LevelDecided() {
  UI* ui = ui_Intance.get();
  return ui && ui->outcome_ != Outcome::Open;
}

bool UI::LevelPaused() {
  UI* ui = ui_Intance.get();
  return ui && ui->paused_;
}

// The order matters. The outcome and its time are set first because RunSeconds, which RecordWin
// calls, switches to decidedAt_ once the level is no longer open. RecordWin comes before KeepWin
// because it fills the stars and milliseconds that KeepWin stores.
bool UI::Decide(Outcome outcome) {
  if (outcome_ != Outcome::Open || outcome == Outcome::Open) return false;
  outcome_ = outcome;
  decidedAt_ = game().time();
  if (outcome == Outcome::Won) {
    RecordWin();
    KeepWin();
  }
  return true;
}

// Decide runs first and settles a level that is still open. On a decided level it returns false
// and the comparison answers: after a win, Holds(Failed) is false and Holds(Won) is true.
bool UI::Holds(Outcome outcome) { return Decide(outcome) || outcome_ == outcome; }

double UI::RunSeconds() const {
  // A level begun at 3.0 and decided at 15.4 reads 12.4 from then on, however long its panels stay
  // open.
  return (outcome_ == Outcome::Open ? game().time() : decidedAt_) - startTime_;
}

void UI::RecordWin() {
  double seconds = RunSeconds();
  double ms = std::round(seconds * 1000);
  // 12.3456 s becomes 12346 ms. The range is checked before the cast, since casting a double that
  // does not fit an int32_t is undefined; longer runs are held at the largest value and negative
  // ones at 0.
  runMilliseconds_ = ms < std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(std::max(ms, 0.0))
                                                              : std::numeric_limits<int32_t>::max();
  LevelSelection* setUp = levelSetUp.get();
  SceneObject* levelObject = setUp ? setUp->CurrentLevelObject() : nullptr;
  float par = setUp ? setUp->ParTime(setUp->currentLevel) : 0;
  // Must be read at the moment of the win, while the level object still shows which coins are
  // left. Without a level object the coin star is not earned.
  earned_ = {true, levelObject && CoinsLeft(*levelObject) == 0, WithinPar(seconds, par)};
  stars_ = WinStars(earned_[1], seconds, par);
}

void UI::KeepWin() const {
  // Kept now, not when the panel opens a second (or an ad) later: a closed tab or a killed
  // process in between would keep the coins and lose the unlock and the stars.
  LevelSelection::_Targets = true;
  LevelSelection* setUp = levelSetUp.get();
  // The unlock flag is already up here; a scene without a level set-up only goes without the
  // stored bests.
  if (!setUp) return;
  PreferenceStore& prefs = game().prefs();
  KeepBests(prefs, prefs.GetInt(StoreKeys::kModeSelection, 0), setUp->currentLevel, stars_, runMilliseconds_);
}

void UI::ShowStars() const {
  // The size check lets a scene list more than three star objects; the extra ones are switched
  // off.
  for (size_t i = 0; i < winStars.size(); ++i) SetActive(winStars[i], i < earned_.size() && earned_[i]);
  LevelSelection* setUp = levelSetUp.get();
  if (!setUp) return;
  PreferenceStore& prefs = game().prefs();
  int32_t mode = prefs.GetInt(StoreKeys::kModeSelection, 0);
  // Decide has already passed this run to KeepBests, so the best read here is the one after this
  // run.
  if (WinSummary* summary = winSummary.get())
    summary->Show(earned_, RunSeconds(), setUp->ParTime(setUp->currentLevel),
                  prefs.GetInt(StoreKeys::BestTimeKey(mode, setUp->currentLevel), 0));
}

// The routine gets a handle instead of this because the scene may be unloaded during its wait; the
// handle then yields null and the routine ends.
DeferredRoutine UI::Win() { return WinRoutine(Handle<UI>(this)); }

DeferredRoutine UI::Fail(FailReason reason) {
  // Two fail calls can fall within the same second. If an enemy catches the ball and the time then
  // runs out, the panel still names the enemy.
  if (!failReasonSet_) failReason_ = reason;
  failReasonSet_ = true;
  return FailRoutine(Handle<UI>(this));
}

DeferredRoutine UI::WinRoutine(Handle<UI> self) {
  co_await WaitSeconds{kPanelDelay};
  UI* ui = self.get();
  if (!ui) co_return;
  SceneObject* panel = ui->winPanel.get();
  // Several win routines may be under way, since Rate and Later start one too. Once the panel is
  // open the others end here, before the ad counter, so they do not count the same win again.
  if ((panel && panel->activeSelf()) || !ui->Holds(Outcome::Won)) co_return;

  PreferenceStore& prefs = ui->game().prefs();
  // Taking the two wins back off, rather than writing 0, keeps a win another run added meanwhile.
  if (RaiseStoredCounter(prefs, StoreKeys::kAds) == 2) {
    AdsNetwork::showVedioAds();
    prefs.AddInt(StoreKeys::kAds, -2);
  }
  if (panel) panel->SetActive(true);
  ShowBalance(ui->onComScore, prefs.GetInt(StoreKeys::kTotelAmount, 0));
  ui->ShowStars();
  ReplayIn(ui->win);
}

DeferredRoutine UI::FailRoutine(Handle<UI> self) {
  co_await WaitSeconds{kPanelDelay};
  UI* ui = self.get();
  if (!ui) co_return;
  ui->game().app().Log("Open");
  SceneObject* panel = ui->failPanel.get();
  // Unless Decide was called earlier, the level is decided only here, after the wait. A win that
  // came in that second makes Holds false, and the fail panel stays closed.
  if ((panel && panel->activeSelf()) || !ui->Holds(Outcome::Failed)) co_return;
  if (panel) panel->SetActive(true);
  if (TextLabel* reason = ui->failReason.get())
    reason->text = ui->failReason_ == FailReason::TimeUp ? "TIME IS UP" : "CAUGHT BY AN ENEMY";
  SetActive(ui->gamePlaySound, false);
  ReplayIn(ui->fail);
}

bool UI::DecisionPanelOpen() const {
  for (const Handle<SceneObject>* panel : {&winPanel, &failPanel, &ratePanel})
    if (SceneObject* o = panel->get(); o && o->activeInHierarchy()) return true;
  return false;
}

void UI::onPause() {
  // Refused from the decision on, not only under its panel, which comes a second later: a pause
  // in between could leave the level before the win was kept.
  if (outcome_ != Outcome::Open || DecisionPanelOpen()) return;
  paused_ = true;
  game().SetTimeScale(kPausedTimeScale);
  SetActive(pauseButton, false);
  SetActive(pausePanel, true);
  SetActive(gamePlaySound, false);
  ReplayIn(pause);
}

// The pause panel object stays active and MoveOut alone carries it off; the next pause resets that
// animation through ReplayIn.
void UI::onResume() {
  paused_ = false;
  game().SetTimeScale(1);
  SetActive(pauseButton, true);
  MoveOut(pause);
  SetActive(gamePlaySound, true);
}

void UI::LeaveTo(const char* scene) {
  // Undoes the pause's tiny scale before the next scene loads; OnBegin does not set the scale
  // itself.
  game().SetTimeScale(1);
  game().LoadScene(scene);
}

void UI::onRestart() {
  game().SetTimeScale(1);
  game().ReloadScene();
}

void UI::onMainMenu() { LeaveTo("MainMenu"); }

void UI::onLevel() { LeaveTo("Level Selection"); }

void UI::Mode() { LeaveTo("Mode Selection"); }

void UI::onNext() {
  PreferenceStore& prefs = game().prefs();
  // Raised on the last level as well, whereas "LevelID" moves only when a next level exists: the
  // return below comes before it.
  RaiseStoredCounter(prefs, StoreKeys::kRatePanel);
  game().SetTimeScale(1);
  if (LevelSelection* setUp = levelSetUp.get(); setUp && setUp->OnLastLevel()) {
    ShowEnding();
    return;
  }
  game().app().Log(std::to_string(prefs.GetInt(StoreKeys::kLevelID, 0)));
  RaiseStoredCounter(prefs, StoreKeys::kLevelID);
  game().app().Log(std::to_string(prefs.GetInt(StoreKeys::kLevelID, 0)));
  game().LoadScene("Level Selection");
}

void UI::ShowEnding() {
  PreferenceStore& prefs = game().prefs();
  int32_t mode = prefs.GetInt(StoreKeys::kModeSelection, 0);
  // Needs a live level set-up. onNext, the only caller, has just checked it.
  auto levelCount = static_cast<int32_t>(levelSetUp.get()->levels.size());
  // A stored mode that is neither timed nor enemy is named classic.
  const char* modeName = mode == StoreKeys::kModeTimed   ? "TIMED MODE"
                         : mode == StoreKeys::kModeEnemy ? "ENEMY MODE"
                                                         : "CLASSIC MODE";
  if (TextLabel* label = endMode.get()) label->text = modeName;
  if (TextLabel* label = endStars.get())
    label->text = std::to_string(ModeStars(prefs, mode, levelCount)) + " / " + std::to_string(kMaxStars * levelCount);
  SetActive(winPanel, false);
  SetActive(endPanel, true);
  ReplayIn(end);
}

void UI::RatePanelOn() {
  SetActive(gamePlaySound, false);
  SetActive(ratePanel, true);
  ReplayIn(rate);
  ScheduleCall("Starts", kStarsDelay);
}

void UI::Starts() {
  for (const auto& star : FiveStars) SetActive(star, true);
  const Handle<UiAnimator>* stars[] = {&star1, &star2, &star3, &star4, &star5};
  // Two passes, so all five stars are back at their start before the first one moves in.
  for (const auto* star : stars) ResetUiAnimations(*star);
  for (const auto* star : stars) MoveIn(*star);
}

void UI::Rate() {
  PreferenceStore& prefs = game().prefs();
  if (game().app().networkReachable()) {
    game().app().OpenURL(ROLLMAZE_STORE_PAGE_URL);
    // Opening the page is what marks the game as rated. Offline nothing is marked; the prompt's
    // counter starts again from 0 instead.
    prefs.SetInt(StoreKeys::kRate, StoreKeys::kRated);
  } else {
    prefs.SetInt(StoreKeys::kRatePanel, 0);
  }
  MoveOut(rate);
  SetActive(ratePanel, false);
  // Win only creates the routine, so it has to be started here. The level may already be won by
  // now; Holds accepts that and the win panel still opens.
  StartRoutine(Win());
}

void UI::Later() {
  MoveOut(rate);
  game().prefs().SetInt(StoreKeys::kRatePanel, 0);
  SetActive(ratePanel, false);
  StartRoutine(Win());
}

}  // namespace rollmaze
