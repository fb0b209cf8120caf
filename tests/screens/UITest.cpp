// Level screens: level start, win and fail routines, pause and the scene changes.

#include "platform/AudioSource.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "screens/ScreensFixture.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;

// Everything checked before the first Frames call must already hold when Start returns. The music
// checks at 50 and 65 frames bracket the one-second mark, so a changed delay or a changed frame
// step shows up here.
TEST_F(Screens, LevelStartPreparesPanelsAndRegisters) {
  Start();
  EXPECT_EQ(UI::ui_Intance.get(), &ui());
  EXPECT_TRUE(Active("Canvas/Pause"));
  for (const char* panel : {"PausePanel", "WinPanel", "FailPanel", "TimePanel", "RatePanel"})
    EXPECT_FALSE(Active(std::string("Canvas/") + panel)) << panel;
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Active("Canvas/RatePanel/Content/Star" + std::to_string(i)));
  EXPECT_TRUE(Active("Canvas/Restart"));
  // The music object appears one second after the start.
  t.Frames(50);
  EXPECT_FALSE(Active("Music"));
  t.Frames(15);
  EXPECT_TRUE(Active("Music"));
}

TEST_F(Screens, ExactlyOneOfTheFirstSixBackgroundsIsShown) {
  // The seed is set before Start because the background is picked while the level starts. Bg6
  // exists in the scene but must not be picked. If all seven were equally likely, 40 seeds would
  // miss it with a chance of (6/7)^40, about 0.2%, so a range one too wide hardly goes unnoticed.
  for (uint64_t seed = 0; seed < 40; ++seed) {
    t.app.Seed(seed);
    Start();
    int shown = 0;
    for (int i = 0; i < 7; ++i)
      if (Active("Canvas/Backgrounds/Bg" + std::to_string(i))) {
        ++shown;
        EXPECT_LT(i, 6);
      }
    EXPECT_EQ(shown, 1) << "seed " << seed;
  }
}

TEST_F(Screens, TimedModeShowsCountdownAndHidesRestart) {
  // The mode has to be in the store before Start, since the level start reads it to choose between
  // the countdown and the restart button.
  t.prefs().SetInt(keys::kModeSelection, 2);
  Start();
  EXPECT_TRUE(Active("Canvas/TimePanel"));
  EXPECT_FALSE(Active("Canvas/Restart"));
}

TEST_F(Screens, AudioSourcesFollowTheSwitches) {
  struct Case {
    int32_t sound, music;  // -1: never stored
    bool sfxOn, musicOn;
  };
  // In these cases a switch is on when it was never stored or holds 2, and off for 1, 3 and 5. The
  // mixed cases show that the two switches don't affect each other.
  for (Case c : {Case{-1, -1, true, true}, Case{2, 2, true, true}, Case{3, 2, false, true},
                 Case{2, 3, true, false}, Case{1, 5, false, false}}) {
    // The store outlives each Start, so without this a value from the case before would remain
    // where the next case wants none.
    t.prefs().DeleteAll();
    if (c.sound >= 0) t.prefs().SetInt(keys::kSound, c.sound);
    if (c.music >= 0) t.prefs().SetInt(keys::kMusic, c.music);
    Start();
    EXPECT_EQ(t.Object("Sfx").GetComponent<AudioSource>()->enabled(), c.sfxOn) << c.sound;
    // The music object is still inactive this early. What is checked is the enabled flag of its
    // component, which is set apart from the object's active state.
    EXPECT_EQ(t.Object("Music").GetComponent<AudioSource>()->enabled(), c.musicOn) << c.music;
  }
}

TEST_F(Screens, NextPlaySceneTakesOverTheInstance) {
  Start();
  // This copy of the handle still points at the old screen after the reload. It must report the
  // object as gone, while the static handle must point at the new one: the old screen's end may
  // not clear what the new screen registered.
  Handle<UI> first = UI::ui_Intance;
  t->ReloadScene();
  t.Frames(2);
  EXPECT_FALSE(first.exists());
  EXPECT_TRUE(UI::ui_Intance.exists());
  EXPECT_EQ(UI::ui_Intance.get(), &ui());
}

TEST_F(Screens, WinOpensPanelAfterOneSecondAndCountsAds) {
  t.prefs().SetInt(keys::kTotelAmount, 12);
  Start();
  // The routine runs on the host object and not on the screen, so the host's active state governs
  // whether it goes on. The panel must still be closed at 55 frames and open at 65.
  host().StartRoutine(ui().Win());
  t.Frames(55);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  EXPECT_FALSE(LevelSelection::_Targets);
  t.Frames(10);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  EXPECT_TRUE(LevelSelection::_Targets);
  EXPECT_EQ(t.Object("Canvas/WinPanel/Content/Coins").GetComponent<TextLabel>()->text, " 12");
  EXPECT_EQ(Get(keys::kAds), 1);
  EXPECT_FALSE(AdsNetwork::flags().reelAdsCaller);
  // The content is still sliding in shortly after the panel opens, so an active panel doesn't mean
  // that its animation has finished.
  EXPECT_TRUE(t.Object("Canvas/WinPanel/Content").GetComponent<UiAnimator>()->moving());
}

TEST_F(Screens, EverySecondWinAsksForAVideo) {
  // A win with nothing stored leaves the count at 1 and asks for no video. A win that finds 1 sets
  // it back to 0 and asks for one.
  t.prefs().SetInt(keys::kAds, 1);
  Start();
  host().StartRoutine(ui().Win());
  t.RunFor(1.1f);
  EXPECT_EQ(Get(keys::kAds), 0);
  // No ad is loaded in tests, so the request turns into a reload of the second slot.
  EXPECT_TRUE(AdsNetwork::flags().reelAdsCaller);
}

TEST_F(Screens, RepeatedWinRoutinesOpenThePanelOnce) {
  Start();
  host().StartRoutine(ui().Win());
  t.Frames(1);
  host().StartRoutine(ui().Win());
  // The third routine runs on the screen itself, so the guard against opening twice can't depend
  // on which object hosts the routine.
  ui().StartRoutine(ui().Win());
  t.RunFor(1.0f);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  // Clearing the flag by hand makes a late second opening visible, as opening the panel sets it to
  // true again. The ad count gives a second sign: another counted win would take it from 1 back to
  // 0.
  LevelSelection::_Targets = false;
  t.RunFor(1.0f);
  EXPECT_EQ(Get(keys::kAds), 1);
  EXPECT_FALSE(LevelSelection::_Targets);
}

TEST_F(Screens, PausingDuringTheWinWaitDelaysThePanel) {
  Start();
  host().StartRoutine(ui().Win());
  // The wait runs on scaled time: 0.5 s pass here, the 5 s of pause add next to nothing, and 0.4 s
  // more make 0.9 s, still too early. The last 0.2 s bring it to 1.1 s and the panel opens.
  t.RunFor(0.5f);
  ui().onPause();
  t.RunFor(5.0f);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  ui().onResume();
  t.RunFor(0.4f);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  t.RunFor(0.2f);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
}

TEST_F(Screens, RoutinesStopWithTheirHost) {
  Start();
  host().StartRoutine(ui().Win());
  host().StartRoutine(ui().Fail(UI::FailReason::Caught));
  t.Frames(10);
  // Deactivating the host ends both routines in the middle of their wait. The -100 is what Get
  // returns for a key that was never stored, so the win was not counted, and the empty log shows
  // that Fail had not logged anything in its first ten frames.
  t.Object("Host").SetActive(false);
  t.RunFor(2.0f);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  EXPECT_FALSE(Active("Canvas/FailPanel"));
  EXPECT_EQ(Get(keys::kAds), -100);
  EXPECT_EQ(Logged("Open"), 0);
}

TEST_F(Screens, FailOpensPanelOnceAndLogsEveryTime) {
  Start();
  // The music has to be playing before the failure, or finding it off afterwards would prove
  // nothing.
  t.RunFor(1.2f);
  ASSERT_TRUE(Active("Music"));
  host().StartRoutine(ui().Fail(UI::FailReason::Caught));
  t.Frames(1);
  host().StartRoutine(ui().Fail(UI::FailReason::Caught));
  t.Frames(55);
  EXPECT_FALSE(Active("Canvas/FailPanel"));
  t.RunFor(0.5f);
  EXPECT_TRUE(Active("Canvas/FailPanel"));
  EXPECT_FALSE(Active("Music"));
  // The log entry is written once per routine, even by the one that finds the panel already asked
  // for.
  EXPECT_EQ(Logged("Open"), 2);
}

TEST_F(Screens, TheFailPanelNamesTheFirstReasonAskedFor) {
  struct Case {
    UI::FailReason first, second;
    const char* shown;
  };
  for (Case c : {Case{UI::FailReason::Caught, UI::FailReason::TimeUp, "CAUGHT BY AN ENEMY"},
                 Case{UI::FailReason::TimeUp, UI::FailReason::Caught, "TIME IS UP"}}) {
    Start();
    // Both routines start without a frame between them, so the reason is settled by the order of
    // the starts and a later call can't overwrite it.
    host().StartRoutine(ui().Fail(c.first));
    host().StartRoutine(ui().Fail(c.second));
    t.RunFor(1.2f);
    ASSERT_TRUE(Active("Canvas/FailPanel"));
    EXPECT_EQ(t.Object("Canvas/FailPanel/Content/Reason").GetComponent<TextLabel>()->text, c.shown);
  }
}

TEST_F(Screens, ARoutineDecidesAnOpenLevelAndTheOtherOpensNothing) {
  for (bool winFirst : {true, false}) {
    SCOPED_TRACE(winFirst ? "win first" : "fail first");
    // The second pass expects no ad count at all, so the 1 stored by the first pass must go.
    t.prefs().DeleteAll();
    Start();
    host().StartRoutine(winFirst ? ui().Win() : ui().Fail(UI::FailReason::Caught));
    t.RunFor(1.1f);
    EXPECT_EQ(ui().outcome(), winFirst ? UI::Outcome::Won : UI::Outcome::Failed);
    // With the outcome settled, both routines start once more. The opposite one must open nothing,
    // and the repeated one must not count again, which would turn the ad count of 1 into 0.
    host().StartRoutine(winFirst ? ui().Fail(UI::FailReason::Caught) : ui().Win());
    host().StartRoutine(winFirst ? ui().Win() : ui().Fail(UI::FailReason::Caught));
    t.RunFor(1.1f);
    EXPECT_EQ(Active("Canvas/WinPanel"), winFirst);
    EXPECT_EQ(Active("Canvas/FailPanel"), !winFirst);
    EXPECT_EQ(Get(keys::kAds), winFirst ? 1 : -100);
  }
}

TEST_F(Screens, TheFirstOutcomeDecidesTheLevel) {
  Start();
  EXPECT_FALSE(UI::LevelDecided());
  // Open is refused as a decision, and once a real outcome stands even the same outcome is
  // refused. Exactly one call gets true, so a caller can use the result to do its work once.
  EXPECT_FALSE(ui().Decide(UI::Outcome::Open));
  EXPECT_TRUE(ui().Decide(UI::Outcome::Won));
  EXPECT_FALSE(ui().Decide(UI::Outcome::Failed));
  EXPECT_FALSE(ui().Decide(UI::Outcome::Won));
  EXPECT_EQ(ui().outcome(), UI::Outcome::Won);
  EXPECT_TRUE(UI::LevelDecided());
  // A fail routine that comes anyway opens nothing over the won level.
  host().StartRoutine(ui().Fail(UI::FailReason::Caught));
  // The win was decided by a direct call above, yet its routine still opens the panel: it goes by
  // the standing outcome, not by having decided it itself.
  host().StartRoutine(ui().Win());
  t.RunFor(1.2f);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  EXPECT_FALSE(Active("Canvas/FailPanel"));
  // Without a level set-up to count coins and par, the win earns its one star; no best is kept.
  EXPECT_EQ(ui().stars(), 1);
  EXPECT_TRUE(Active("Canvas/WinPanel/Content/Star1"));
  EXPECT_FALSE(Active("Canvas/WinPanel/Content/Star2"));
  EXPECT_FALSE(Active("Canvas/WinPanel/Content/Star3"));
  EXPECT_EQ(Get("BestStarsStandard1"), -100);
  // A restart is a fresh, open level.
  t->ReloadScene();
  t.Frames(2);
  EXPECT_FALSE(UI::LevelDecided());
}

TEST_F(Screens, PauseIsRefusedWhileAPanelDecidesOrAsks) {
  for (const char* panel : {"WinPanel", "FailPanel", "RatePanel"}) {
    SCOPED_TRACE(panel);
    Start();
    // The panel is activated directly, with no outcome decided, so the refusal has to come from
    // the panel's active state.
    t.Object(std::string("Canvas/") + panel).SetActive(true);
    ui().onPause();
    EXPECT_EQ(t->timeScale(), 1);
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    EXPECT_TRUE(Active("Canvas/Pause"));
    EXPECT_FALSE(UI::LevelPaused());
  }
}

TEST_F(Screens, PauseAndResume) {
  Start();
  t.RunFor(1.2f);
  ui().onPause();
  // Pausing sets a tiny scale instead of zero: 5 s of pause advance game time by only 0.5
  // microseconds.
  EXPECT_FLOAT_EQ(t->timeScale(), 1e-7f);
  EXPECT_TRUE(UI::LevelPaused());
  EXPECT_FALSE(Active("Canvas/Pause"));
  EXPECT_TRUE(Active("Canvas/PausePanel"));
  EXPECT_FALSE(Active("Music"));
  ui().onResume();
  EXPECT_FALSE(UI::LevelPaused());
  EXPECT_FLOAT_EQ(t->timeScale(), 1.0f);
  EXPECT_TRUE(Active("Canvas/Pause"));
  EXPECT_TRUE(Active("Music"));
  // The panel object stays; its content moves out.
  t.RunFor(1.0f);
  EXPECT_TRUE(Active("Canvas/PausePanel"));
  // Since the panel stays active after a resume, its active state can't tell whether the game is
  // paused. LevelPaused gives the answer, and it is false as soon as onResume returns.
  EXPECT_EQ(t.Object("Canvas/PausePanel").GetComponent<UiAnimator>()->shown(), 0);
}

TEST_F(Screens, LeavingResetsTimeScaleAndLoadsTheScene) {
  struct Case {
    void (UI::*leave)();
    const char* scene;
  };
  for (Case c : {Case{&UI::onMainMenu, "MainMenu"}, Case{&UI::onLevel, "Level Selection"},
                 Case{&UI::Mode, "Mode Selection"}, Case{&UI::onRestart, "Play"}}) {
    Start();
    // Each way out is taken from the paused state. If the scale were not reset, the next scene
    // would start almost at a standstill. The reset is immediate, while the scene changes on the
    // next frame.
    ui().onPause();
    (ui().*c.leave)();
    EXPECT_FLOAT_EQ(t->timeScale(), 1.0f) << c.scene;
    t.Frames(1);
    EXPECT_EQ(t->sceneName(), c.scene);
    EXPECT_FALSE(t->loadError().has_value());
  }
}

TEST_F(Screens, RestartBuildsAFreshLevel) {
  Start();
  host().StartRoutine(ui().Win());
  // By now the win panel is open, so finding it closed after the restart shows that the scene was
  // built anew.
  t.RunFor(1.1f);
  ui().onRestart();
  t.Frames(2);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
}

TEST_F(Screens, NextCountsThePromptAndMovesTheLevelOn) {
  t.prefs().SetInt(keys::kRatePanel, 3);
  t.prefs().SetInt(keys::kLevelID, 5);
  Start();
  // Pausing first makes the check of the time scale below meaningful. The log holds the level
  // before the step and the one after it, here 5 and then 6.
  ui().onPause();
  ui().onNext();
  EXPECT_EQ(Get(keys::kRatePanel), 4);
  EXPECT_EQ(Get(keys::kLevelID), 6);
  EXPECT_EQ(t.app.logs, (std::vector<std::string>{"5", "6"}));
  EXPECT_FLOAT_EQ(t->timeScale(), 1.0f);
  t.Frames(1);
  EXPECT_EQ(t->sceneName(), "Level Selection");
}

TEST_F(Screens, NextFromAFreshStoreStartsFromZero) {
  Start();
  ui().onNext();
  // Missing entries count as 0 here, so both values become 1 and the log reads 0, 1.
  EXPECT_EQ(Get(keys::kRatePanel), 1);
  EXPECT_EQ(Get(keys::kLevelID), 1);
  EXPECT_EQ(t.app.logs, (std::vector<std::string>{"0", "1"}));
}

TEST(ScreensWithFewParts, FewerThanSixBackgroundsStayInside) {
  TestGame t;
  t.AddScene("Bare", R"({"objects": [
    {"name": "A"}, {"name": "B"},
    {"name": "UI", "components": [{"type": "UI", "bgImages": ["A", "B"]}]}]})");
  for (uint64_t seed = 0; seed < 20; ++seed) {
    t.app.Seed(seed);
    t.Load("Bare");
    t.Frames(1);
    // One of the two must be active and the other not. A pick from a fixed range of six would
    // often fall outside this list of two and leave both in the same state.
    EXPECT_NE(t.Object("A").activeSelf(), t.Object("B").activeSelf()) << seed;
  }
  // Without panels the routines still run their course.
  UI& ui = *t.Object("UI").GetComponent<UI>();
  // The win starts first and so decides the level, and it is counted even though there is no panel
  // to open. Pause and resume run in between to show that they also cope with a scene that has
  // none of their parts.
  ui.StartRoutine(ui.Win());
  ui.StartRoutine(ui.Fail(UI::FailReason::Caught));
  ui.onPause();
  ui.onResume();
  t.RunFor(1.2f);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kAds, 0), 1);
}

}  // namespace
}  // namespace rollmaze
