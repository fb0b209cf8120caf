// The level selection screen: locks from the unlock counter per mode, the stored level, open and
// locked level buttons, "Next" and "Back", paging, and short or odd lists and names.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdsNetwork.h"
#include "menus/LevelS_UI.h"
#include "menus/MenuScenes.h"
#include "platform/PreferenceStore.h"
#include "platform/TextLabel.h"
#include "platform/TouchInput.h"
#include "platform/UiElement.h"
#include "play/StoreKeys.h"
#include "support/FakeAds.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using namespace rollmaze::testing;
using nlohmann::json;

// Eight levels at four a page fill two pages. The default scene has six, so pages 3 to 6 hold no
// buttons and serve the paging test.
constexpr int kLevels = 8;
constexpr int kPerPage = 4;

// Levels count from 1 and so do pages: level 4 gives (4 - 1) / 4 + 1 = 1, and level 5 gives
// "Pages/Page2/5".
std::string ButtonPath(int level) {
  return "Pages/Page" + std::to_string((level - 1) / kPerPage + 1) + "/" + std::to_string(level);
}

// `levels` buttons, four a page, on `pages` pages; `locks` and `markers` may be shorter.
std::string LevelScene(int levels = kLevels, int pages = 6, int locks = kLevels, int markers = kLevels) {
  json screen = {{"type", "LevelS_UI"}, {"audio", "Audio"}, {"left", "Left"},          {"right", "Right"},
                 {"back", "Back"},      {"logo", "Title"},  {"bestStrip", "Strip"}, {"bestText", "Strip/Text"}};
  json pageObjects = json::array();
  for (int p = 1; p <= pages; ++p) {
    screen["levelPanels"].push_back("Pages/Page" + std::to_string(p));
    pageObjects.push_back({{"name", "Page" + std::to_string(p)}, {"children", json::array()}});
  }
  for (int level = 1; level <= levels; ++level) {
    std::string path = ButtonPath(level);
    // The slot sets the button's x: 200, 420, 640 or 860. Levels 1 and 5 share a place, which
    // works because one page shows at a time.
    int slot = (level - 1) % kPerPage;
    screen["levels"].push_back(path);
    // Shortening `locks` or `markers` only cuts the screen's lists. The Lock and Marker objects
    // are still built under every button, so a test can look at one the screen was not told about.
    if (level <= locks) screen["locks"].push_back(path + "/Lock");
    if (level <= markers) screen["unlocks"].push_back(path + "/Marker");
    screen["checks"].push_back(path + "/Check");
    screen["stars"].push_back(path + "/Stars");
    // Each child stands for a whole result, not for a single star: a best of two shows "Two"
    // alone.
    json stars = UiObject("Stars", {0, 0}, json::array(),
                          {UiObject("One", {0, 0}), UiObject("Two", {0, 0}), UiObject("Three", {0, 0})});
    // `pages` must be large enough for `levels`, as the index is not checked: eight levels need at
    // least two pages.
    pageObjects[(level - 1) / kPerPage]["children"].push_back(
        UiObject(std::to_string(level), {200.0f + 220.0f * static_cast<float>(slot), 1200},
                 {ButtonTo("Levels", "_OnLevelSelect", true)},
                 {UiObject("Lock", {0, 0}), UiObject("Marker", {0, 0}), UiObject("Check", {0, 0}), stars}));
  }
  // "Next" and "Back" share onNextBack, which tells them apart by the name of the object passed
  // in, so these two names are part of the behaviour under test.
  return SceneOf({{{"name", "Levels"}, {"components", {screen}}},
                  AudioObject("Audio"),
                  {{"name", "Pages"}, {"children", pageObjects}},
                  UiObject("Next", {780, 300}, {ButtonTo("Levels", "onNextBack", true)}),
                  UiObject("Back", {300, 300}, {ButtonTo("Levels", "onNextBack", true), Animator()}),
                  UiObject("Left", {100, 960}, {ButtonTo("Levels", "onLeft"), Animator("Left")}),
                  UiObject("Right", {980, 960}, {ButtonTo("Levels", "onRight"), Animator("Right")}),
                  UiObject("Title", {540, 1700}, {Animator("Top")}),
                  {{"name", "Strip"}, {"children", {{{"name", "Text"}, {"components", {{{"type", "TextLabel"}}}}}}}},
                  {{"name", "Ads"}, {"components", {{{"type", "AdsNetwork"}}}}}});
}

class LevelSelectionScreen : public ::testing::Test {
 protected:
  // Set the mode and counters before calling this: the screen reads them while it opens and then
  // stores the level to play next. The two empty scenes are where the screen can lead.
  void Start(const std::string& scene = LevelScene()) {
    t.AddScene("Level Selection", scene);
    t.AddScene("GamePlay", kEmptyScene);
    t.AddScene("Mode Selection", kEmptyScene);
    t.Load("Level Selection");
    t.Frames(1);
  }
  LevelS_UI& screen() { return *t.Object("Levels").GetComponent<LevelS_UI>(); }
  bool Locked(int level) { return ActiveSelf(t, ButtonPath(level) + "/Lock"); }
  bool Marked(int level) { return ActiveSelf(t, ButtonPath(level) + "/Marker"); }
  // A level counts as open when its Lock object is inactive. Only the default eight levels are
  // looked at.
  int OpenLevels() {
    int open = 0;
    for (int level = 1; level <= kLevels; ++level) open += Locked(level) ? 0 : 1;
    return open;
  }
  // Pages on show, by index.
  std::vector<int> ShownPages() {
    // Looks up all six pages by name, so it is meant for a scene built with the default page
    // count.
    std::vector<int> shown;
    for (int p = 0; p < 6; ++p)
      if (ActiveSelf(t, "Pages/Page" + std::to_string(p + 1))) shown.push_back(p);
    return shown;
  }
  // Interstitials shown plus show calls that found none loaded.
  int AdRequests() {
    int shows = 0;
    for (const auto& ad : ads.sdk.interstitials) shows += ad->shows;
    // The flag adds at most one, however many show calls found nothing loaded.
    return shows + (AdsNetwork::flags().interstitialsCaller ? 1 : 0);
  }

  // Declared before the game so that it is built first and destroyed last, and the game never
  // outlives the ads it uses.
  FakeAds ads;
  TestGame t;
};

TEST_F(LevelSelectionScreen, FreshInstallOpensOnlyLevelOneAndWritesTheCounterKey) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  Start();
  EXPECT_EQ(OpenLevels(), 1);
  EXPECT_FALSE(Locked(1));
  EXPECT_TRUE(t.prefs().HasKey(StoreKeys::kUnlockedLevelStandard));
  // A counter of 0 means level 1 is open: the counter is the zero-based index of the highest open
  // level. The default of -1 shows that the 0 was really written.
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kUnlockedLevelStandard, -1), 0);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 0);
  // The level to play next is marked.
  for (int level = 1; level <= kLevels; ++level) EXPECT_EQ(Marked(level), level == 1) << level;
}

TEST_F(LevelSelectionScreen, EachModeReadsItsOwnCounter) {
  struct Case {
    int32_t mode;
    std::string_view key;
    int32_t LevelS_UI::*field;
  };
  for (Case c : {Case{1, StoreKeys::kUnlockedLevelStandard, &LevelS_UI::unlockedLevelsInStandard},
                 Case{2, StoreKeys::kUnlockedLevelTime, &LevelS_UI::unlockedLevelsInTime},
                 Case{3, StoreKeys::kUnlockedLevelEnemy, &LevelS_UI::unlockedLevelsInEnemy}}) {
    TestGame g;
    g.prefs().SetInt(StoreKeys::kModeSelection, c.mode);
    for (std::string_view key : {StoreKeys::kUnlockedLevelStandard, StoreKeys::kUnlockedLevelTime,
                                 StoreKeys::kUnlockedLevelEnemy})
      g.prefs().SetInt(key, 1);
    // Written after the loop has set all three counters to 1, so reading another mode's key would
    // give 1 instead of 4.
    g.prefs().SetInt(c.key, 4);
    g.AddScene("Level Selection", LevelScene());
    g.Load("Level Selection");
    auto& s = *g.Object("Levels").GetComponent<LevelS_UI>();
    EXPECT_EQ(s.*c.field, 4) << c.mode;
    EXPECT_EQ(g.prefs().GetInt(StoreKeys::kLevelID, -1), 4) << c.mode;
    // A counter of 4 opens levels 1 to 5. No frame has run yet, so the locks are already set when
    // loading ends.
    for (int level = 1; level <= kLevels; ++level)
      EXPECT_EQ(g.Object(ButtonPath(level) + "/Lock").activeSelf(), level > 5) << c.mode << " " << level;
  }
}

// Levels below the counter are won: their best stars show, or a check when the stars are unknown;
// the counter's own level is open, not won.
TEST_F(LevelSelectionScreen, WonLevelsShowTheirBestStarsOrACheck) {
  t.prefs().SetInt(StoreKeys::kModeSelection, StoreKeys::kModeTimed);
  t.prefs().SetInt(StoreKeys::kUnlockedLevelTime, 4);
  t.prefs().SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeTimed, 0), 3);
  t.prefs().SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeTimed, 1), 1);
  // 7 is not a possible star count, so level 4 is treated as won with unknown stars and gets the
  // check. The level in these keys counts from zero.
  t.prefs().SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeTimed, 3), 7);
  t.prefs().SetInt(StoreKeys::BestStarsKey(StoreKeys::kModeClassic, 4), 2);  // another mode's
  Start();
  struct Case {
    int level;
    bool check;
    int stars;  // -1: no stars row
  };
  // With a counter of 4, levels 1 to 4 are won. Level 3 has no stars stored and gets the check;
  // level 5 is open but not won, so the other mode's two stars must not appear on it.
  for (Case c : {Case{1, false, 3}, Case{2, false, 1}, Case{3, true, -1}, Case{4, true, -1}, Case{5, false, -1},
                 Case{6, false, -1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    std::string button = ButtonPath(c.level);
    EXPECT_EQ(ActiveSelf(t, button + "/Check"), c.check);
    EXPECT_EQ(ActiveSelf(t, button + "/Stars"), c.stars >= 0);
    const char* rows[] = {"/Stars/One", "/Stars/Two", "/Stars/Three"};
    for (int k = 1; k <= 3 && c.stars >= 0; ++k) EXPECT_EQ(ActiveSelf(t, button + rows[k - 1]), k == c.stars) << k;
  }
}

TEST_F(LevelSelectionScreen, NextPlaysTheStoredLevelWithoutWritesOrAds) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  t.prefs().SetInt(StoreKeys::kUnlockedLevelStandard, 4);
  Start();
  EXPECT_EQ(OpenLevels(), 5);
  t.Tap("Next");
  EXPECT_EQ(t->sceneName(), "GamePlay");
  // The level was stored when the screen opened; "Next" only starts it, with no ad request and no
  // log, unlike a press on a level button.
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 4);
  EXPECT_EQ(AdRequests(), 0);
  EXPECT_TRUE(t.app.logs.empty());
}

TEST_F(LevelSelectionScreen, NoModeLeavesEveryLevelLockedAndTheLevelAsItWas) {
  // Without a mode there is no counter to derive a level from, so the stored 6 must survive
  // opening the screen.
  t.prefs().SetInt(StoreKeys::kLevelID, 6);
  Start();
  EXPECT_EQ(OpenLevels(), 0);
  EXPECT_FALSE(t.prefs().HasKey(StoreKeys::kUnlockedLevelStandard));
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 6);
  t.Tap("Next");
  EXPECT_EQ(t->sceneName(), "GamePlay");
}

TEST_F(LevelSelectionScreen, CountersOutsideTheLevelsStoreALevelThePlaySceneHas) {
  struct Case {
    int32_t counter;
    int open;
    int32_t levelId;
  };
  // The stored level is held between 0 and 7: counters 7, 8 and 1000 all open every level and
  // store 7, while -3 opens none and stores 0.
  for (Case c : {Case{kLevels - 1, kLevels, kLevels - 1}, Case{kLevels, kLevels, kLevels - 1},
                 Case{1000, kLevels, kLevels - 1}, Case{-3, 0, 0}}) {
    TestGame g;
    g.prefs().SetInt(StoreKeys::kModeSelection, 2);
    g.prefs().SetInt(StoreKeys::kUnlockedLevelTime, c.counter);
    g.AddScene("Level Selection", LevelScene());
    g.Load("Level Selection");
    int open = 0;
    for (int level = 1; level <= kLevels; ++level) open += g.Object(ButtonPath(level) + "/Lock").activeSelf() ? 0 : 1;
    EXPECT_EQ(open, c.open) << c.counter;
    EXPECT_EQ(g.prefs().GetInt(StoreKeys::kLevelID, -1), c.levelId) << c.counter;
    // Only the stored level is limited; the field keeps the counter exactly as it was read.
    EXPECT_EQ(g.Object("Levels").GetComponent<LevelS_UI>()->unlockedLevelsInTime, c.counter);
  }
}

TEST_F(LevelSelectionScreen, ALockedLevelButtonDoesNothingAtAll) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  // A counter of 1 opens levels 1 and 2, so level 3 is the first locked one.
  t.prefs().SetInt(StoreKeys::kUnlockedLevelStandard, 1);
  Start();
  ASSERT_TRUE(Locked(3));
  t.Tap(ButtonPath(3));
  EXPECT_FALSE(Marked(3));
  // Still the value stored on opening. The lock has to be checked before anything is marked,
  // stored, logged or shown.
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 1);
  EXPECT_EQ(AdRequests(), 0);
  EXPECT_TRUE(t.app.logs.empty());
  EXPECT_EQ(t->sceneName(), "Level Selection");
}

TEST_F(LevelSelectionScreen, AnOpenLevelMarksStoresAsksForOneAdLogsAndPlays) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 3);
  // The counter puts the marker on level 6 at first, so pressing level 3 also has to take it away
  // from there.
  t.prefs().SetInt(StoreKeys::kUnlockedLevelEnemy, 5);
  Start();
  // With an ad loaded the request shows up in `shows`; otherwise it would only set the flag that
  // AdRequests() also counts.
  ads.sdk.interstitials[0]->loaded = true;
  // As the button does; the scene changes at the end of the frame.
  screen()._OnLevelSelect(t.Object(ButtonPath(3)));
  EXPECT_TRUE(Marked(3));
  for (int level : {1, 2, 4, 5, 6}) EXPECT_FALSE(Marked(level)) << level;
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 2);
  EXPECT_EQ(AdRequests(), 1);
  EXPECT_EQ(ads.sdk.interstitials[0]->shows, 1);
  EXPECT_EQ(t.app.logs, (std::vector<std::string>{"Load Scene", "2"}));
  t.Frames(1);
  EXPECT_EQ(t->sceneName(), "GamePlay");
}

TEST_F(LevelSelectionScreen, NamesThatAreNotAHandledLevelNumberDoNothing) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  // Every level is open, so a lock cannot be the reason that a name is refused.
  t.prefs().SetInt(StoreKeys::kUnlockedLevelStandard, 100);
  Start();
  // "0" and "9" lie just outside the eight levels. "+1", " 1" and "1a" would pass a lenient number
  // parser, and 99999999999 does not fit in 32 bits.
  for (const char* name : {"0", "9", "-1", "+1", "1a", " 1", "abc", "", "99999999999", "Next"}) {
    screen()._OnLevelSelect(t->CreateObject(name));
    EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), kLevels - 1) << name;
    EXPECT_TRUE(t.app.logs.empty()) << name;
  }
  EXPECT_EQ(AdRequests(), 0);
  // A scene change takes effect at the end of a frame, so one must run before the scene name
  // proves anything.
  t.Frames(1);
  EXPECT_EQ(t->sceneName(), "Level Selection");
}

TEST_F(LevelSelectionScreen, BackGoesToModeSelectionAndOtherNamesAreIgnored) {
  Start();
  // The names are compared exactly: a different case or a trailing space is not "Back".
  for (const char* name : {"next", "BACK", "", "Back "}) screen().onNextBack(t->CreateObject(name));
  t.Frames(1);
  EXPECT_EQ(t->sceneName(), "Level Selection");
  t.RunFor(0.5f);
  t.Tap("Back");
  EXPECT_EQ(t->sceneName(), "Mode Selection");
}

TEST_F(LevelSelectionScreen, OpensOnThePageOfTheLevelToPlayNext) {
  struct Case {
    int32_t counter;
    int page;
  };
  // The page is the limited counter divided by four: 3 gives page 0, 4 gives page 1, and 40 is
  // held at 7, which also gives page 1.
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{40, 1}}) {
    TestGame g;
    g.prefs().SetInt(StoreKeys::kModeSelection, 2);
    g.prefs().SetInt(StoreKeys::kUnlockedLevelTime, c.counter);
    g.AddScene("Level Selection", LevelScene());
    g.Load("Level Selection");
    g.Frames(1);
    int next = std::min(c.counter, kLevels - 1) + 1;
    EXPECT_TRUE(ActiveSelf(g, "Pages/Page" + std::to_string(c.page + 1))) << c.counter;
    EXPECT_EQ(g.Object("Levels").GetComponent<LevelS_UI>()->counterLevel, c.page) << c.counter;
    EXPECT_TRUE(ActiveSelf(g, ButtonPath(next) + "/Marker")) << c.counter;
  }
}

TEST_F(LevelSelectionScreen, AWonLevelHeldDownShowsItsBestTime) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  t.prefs().SetInt(StoreKeys::kUnlockedLevelStandard, 3);
  // This is mode 1 and zero-based level 1, so level 2. 12340 milliseconds are 12.34 s, which the
  // strip rounds up to 12.4.
  t.prefs().SetInt(StoreKeys::BestTimeKey(1, 1), 12340);
  Start();
  EXPECT_FALSE(ActiveSelf(t, "Strip"));
  struct Case {
    int level;
    bool shown;
  };
  // With a counter of 3, level 2 is won and has a time, level 1 is won without one, and level 4 is
  // open but not yet won.
  for (Case c : {Case{2, true}, Case{1, false}, Case{4, false}}) {
    auto r = t.Object(ButtonPath(c.level)).GetComponent<UiElement>()->GetScreenRect();
    // The finger goes down in the middle of the button and stays there, since the strip shows only
    // while it is held.
    t->input().SetTouch({r.x + r.w / 2, r.y + r.h / 2}, TouchPhase::Began);
    t.Frames(1);
    EXPECT_EQ(ActiveSelf(t, "Strip"), c.shown) << c.level;
    if (c.shown) {
      EXPECT_EQ(t.Object("Strip/Text").GetComponent<TextLabel>()->text, "LEVEL 2   BEST 12.4");
    }
    t->input().SetTouch({0, 0}, TouchPhase::Ended);  // let go away from the button: nothing plays
    t.Frames(1);
    EXPECT_FALSE(ActiveSelf(t, "Strip")) << c.level;
    EXPECT_EQ(t->sceneName(), "Level Selection");
  }
}

TEST_F(LevelSelectionScreen, ArrowsPageThroughSixPagesAndStopAtTheEnds) {
  Start();
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  screen().onLeft();
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  std::vector<int> seen;
  for (int press = 0; press < 7; ++press) {
    screen().onRight();
    ASSERT_EQ(ShownPages().size(), 1u);
    seen.push_back(ShownPages()[0]);
  }
  // Seven presses from page 0 reach the last page, index 5, on the fifth; the other two change
  // nothing.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
  EXPECT_EQ(screen().counterLevel, 5);
}

TEST_F(LevelSelectionScreen, BeginRestoresTimeScaleAndFollowsTheSoundSwitch) {
  t.AddScene("Level Selection", LevelScene());
  t.prefs().SetInt(StoreKeys::kSound, 3);
  t.Load("Level Selection");
  // Start() cannot be used here: the time scale has to be spoiled between loading and the first
  // frame, which is the one that must set it back to 1.
  t->SetTimeScale(0.0000001f);
  t.Frames(1);
  EXPECT_EQ(t->timeScale(), 1.0f);
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
}

TEST_F(LevelSelectionScreen, ShortListsNeverIndexOutsideThem) {
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  t.prefs().SetInt(StoreKeys::kUnlockedLevelStandard, 100);
  // Eight level buttons, five locks, three markers, two pages.
  Start(LevelScene(kLevels, 2, 5, 3));
  for (int press = 0; press < 6; ++press) screen().onRight();
  EXPECT_EQ(screen().counterLevel, 1);
  // The counter of 100 is held to the shortest list: three markers make level 3, index 2, the last
  // one handled.
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 2);
  // Level 5 has a lock entry but no marker entry, so the press is refused and the stored level
  // stays.
  screen()._OnLevelSelect(t.Object(ButtonPath(5)));
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 2);
  screen()._OnLevelSelect(t.Object(ButtonPath(3)));
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 2);
  EXPECT_TRUE(ActiveSelf(t, ButtonPath(3) + "/Marker"));
}

}  // namespace
}  // namespace rollmaze
