#pragma once
// UI: the panels laid over a running level (pause, win, fail, countdown, rating prompt), the
// level's background picture and audio switches, and the two routines that end a level.
// Other components reach the live instance through UI::ui_Intance. Every operation skips the
// references the scene leaves empty, so a scene without some panel loses only that panel.
//
// It also holds the level's decision: the first of win or fail decides the level for good, and
// every path that could end it (finish, enemies, countdown, steering) asks here first.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class LevelSelection;
class SceneObject;
class TextLabel;
class UiAnimator;
class WinSummary;

class UI : public Component {
 public:
  static void Describe(Binder<UI>& b);

  Handle<SceneObject> pausePanel;
  Handle<SceneObject> winPanel;  // while active, further Win routines do nothing
  Handle<SceneObject> failPanel;  // while active, further Fail routines only log
  Handle<SceneObject> pauseButton;
  std::vector<Handle<SceneObject>> bgImages;  // one of the first six is shown per level
  Handle<SceneObject> timePanel;
  Handle<SceneObject> ratePanel;
  Handle<SceneObject> retryButton;  // hidden in the timed mode
  Handle<SceneObject> gamePlaySound;  // the level's music object
  Handle<TextLabel> Score;  // coin total during play
  Handle<TextLabel> onComScore;  // coin total on the win panel
  Handle<UiAnimator> pause;
  Handle<UiAnimator> win;
  Handle<UiAnimator> fail;
  Handle<UiAnimator> rate;
  Handle<UiAnimator> star1;
  Handle<UiAnimator> star2;
  Handle<UiAnimator> star3;
  Handle<UiAnimator> star4;
  Handle<UiAnimator> star5;
  std::vector<Handle<SceneObject>> FiveStars;
  // The registered instance; reports gone once its scene has been unloaded, until the next
  // play scene's UI takes over at its begin.
  static Handle<UI> ui_Intance;
  Handle<SceneObject> audio;  // its audio source follows the "sound" switch
  bool isPlaying = true;
  // The win panel's stars: finish, all coins, under par; each shown when the run earned it.
  std::vector<Handle<SceneObject>> winStars;
  Handle<WinSummary> winSummary;  // the run's time, par, best and star labels
  Handle<TextLabel> failReason;  // on the fail panel: why the level was lost
  // After the last level of a mode: the ending panel, in place of the next level.
  Handle<SceneObject> endPanel;
  Handle<UiAnimator> end;
  Handle<TextLabel> endMode;  // the mode's name
  Handle<TextLabel> endStars;  // the mode's stars as kept, "287 / 360"
  // The level set-up: the level's coins and par time for the stars.
  Handle<LevelSelection> levelSetUp;

  enum class Outcome { Open, Won, Failed };
  enum class FailReason { Caught, TimeUp };
  // Decides the level: true when `outcome` decides it now; false, changing nothing, when it was
  // decided already or `outcome` is Open. A win's unlock flag, best stars and time are kept at
  // once.
  bool Decide(Outcome outcome);
  Outcome outcome() const { return outcome_; }
  // Stars the run earned; 0 until the level is won.
  int32_t stars() const { return stars_; }
  // Scaled seconds from the level's start, stopped when the level is decided.
  double RunSeconds() const;
  // The live level as the play components ask it; without a live UI a level is neither decided
  // nor paused.
  static bool LevelDecided();
  static bool LevelPaused();

  // Registers the instance, prepares the panels, picks a background, applies the audio switches.
  // Missing references are skipped.
  void OnBegin() override;

  // Shows the music object (called by name one second after the level starts).
  void GamePlay();
  // A new win routine, not started: one second later opens the win panel unless it is already
  // open or the level failed (a level still open is decided as won), counts "Ads" (every second
  // win asks for a video ad) and shows the stars. The routine does nothing once this UI is gone.
  DeferredRoutine Win();
  // A new fail routine, not started: one second later logs "Open" and opens the fail panel, naming
  // the reason of the first fail routine asked for, unless it is already open or the level was won
  // (a level still open is decided as failed). Does nothing once this UI is gone.
  DeferredRoutine Fail(FailReason reason);

  // The one way into the pause (the button, the back key, a lost focus): refused while the win,
  // fail or rating panel is open.
  void onPause();
  void onResume();
  void onRestart();
  void onMainMenu();
  // Counts the rating prompt's counter, moves "LevelID" on and goes to level selection; after the
  // scene's last level it opens the ending panel instead, with the mode's stars.
  void onNext();
  void onLevel();
  void Mode();

  // Rating prompt: opens it (music hidden, stars 0.4 s later).
  void RatePanelOn();
  // Shows and animates the five stars (called by name).
  void Starts();
  // The prompt's rate button: opens the store page when online, then continues to the win.
  void Rate();
  // The prompt's later button: resets the prompt counter, then continues to the win.
  void Later();

 private:
  static DeferredRoutine WinRoutine(Handle<UI> self);
  static DeferredRoutine FailRoutine(Handle<UI> self);
  void LeaveTo(const char* scene);
  bool DecisionPanelOpen() const;
  // Decides the level as `outcome` if it is still open; true when it stands so.
  bool Holds(Outcome outcome);
  void RecordWin();
  // Raises the unlock flag and keeps the level's best stars and time.
  void KeepWin() const;
  // Shows the earned stars and the win panel's time, par and best.
  void ShowStars() const;
  void ShowEnding();

  Outcome outcome_ = Outcome::Open;
  bool paused_ = false;
  double startTime_ = 0;  // scaled time at the level's start
  int32_t stars_ = 0;
  std::array<bool, 3> earned_{};  // finish, all coins, under par
  double decidedAt_ = 0;  // scaled time of the decision
  bool failReasonSet_ = false;
  FailReason failReason_ = FailReason::Caught;
  int32_t runMilliseconds_ = 0;  // from the start to the finish
};

}  // namespace rollmaze
