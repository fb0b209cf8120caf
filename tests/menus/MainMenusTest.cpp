// The main menu: store writes on creation, the sound switch, the name-table dispatch, the exit and
// settings panels, the music and sound switch buttons, the back key.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "ads/AdsNetwork.h"
#include "menus/MainMenus.h"
#include "menus/MenuScenes.h"
#include "platform/PreferenceStore.h"
#include "platform/UiAnimator.h"
#include "play/StoreKeys.h"
#include "support/FakeAds.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using namespace rollmaze::testing;
using nlohmann::json;

// Builds a small main menu scene from JSON and drives it through taps, back key presses and direct
// calls, then checks the preference store, active flags, animators and requested scenes. The
// builders name objects by path, and the tests use the same paths. The fixture loads that text
// into a fresh TestGame for each test. Ads go to fakes, which one test replaces with an SDK that
// reports the moment an interstitial is shown. Two things outlive a scene load: the store and the
// static automaticAnimations flag, which the fixture resets.
json MenuButton(const std::string& name, Vec2 at, bool animated = true, bool backKey = false) {
  json button = ButtonTo("Menu", "_OnSelect", true);
  button["backKey"] = backKey;
  json components = {button};
  if (animated) components.push_back(Animator());
  return UiObject(name, at, components);
}

// Unlike the menu buttons, a switch button calls its own method directly and passes no object, so
// its name plays no part in what it does.
json SwitchButton(const std::string& name, Vec2 at, const std::string& method) {
  return UiObject(name, at, {ButtonTo("Menu", method)});
}

// menuEnabled sets only the component's own enabled flag; its object and the rest of the scene
// stay as they are.
std::string MainMenuScene(bool menuEnabled = true) {
  // Apart from the type and the enabled flag, each value is a scene path. Moving or renaming an
  // object below needs the same change here and in the paths the tests tap.
  json menu = {{"type", "MainMenus"},
               {"enabled", menuEnabled},
               {"ePanel", "ExitPanel"},
               {"mainPanel", "Main"},
               {"settingPanel", "SettingPanel"},
               {"audio", "Audio"},
               {"unMute", "Main/SoundState/UnMute"},
               {"mute", "Main/SoundState/Mute"},
               {"soundOn", "SettingPanel/Content/SoundOn"},
               {"soundOff", "SettingPanel/Content/SoundOff"},
               {"musicOnB", "SettingPanel/Content/MusicOn"},
               {"musicOffB", "SettingPanel/Content/MusicOff"},
               {"settingP", "SettingPanel/Content"},
               {"exit", "ExitPanel/Content"},
               {"settingButton", "Main/Setting"},
               {"exitButton", "Main/Exit"},
               {"rateButton", "Main/Rate"},
               {"muteButton", "Main/SoundState"},
               {"logo", "Main/Logo"},
               {"playButton", "Main/Play"}};
  // MoreGames is the one button here without an animator, so it is not among the six elements that
  // move in. Exit carries the back key for this panel. Mute and UnMute lie on the same spot, which
  // works because one of them is active at a time.
  json main = {{"name", "Main"},
               {"children",
                {MenuButton("Play", {540, 1000}), MenuButton("Rate", {200, 400}),
                 MenuButton("MoreGames", {880, 400}, false), MenuButton("Setting", {200, 1700}),
                 MenuButton("Exit", {880, 1700}, true, true), UiObject("Logo", {540, 1500}, {Animator()}),
                 UiObject("SoundState", {540, 200}, {Animator()},
                          {UiObject("Mute", {0, 0}), UiObject("UnMute", {0, 0})})}}};
  // Child positions are relative to Content, so Yes stands at 540 - 200 = 340 and 960 - 60 = 900.
  // No holds the back key here, so that key can close the panel but not quit.
  json exitPanel = {{"name", "ExitPanel"},
                    {"children",
                     {UiObject("Content", {540, 960}, {Animator()},
                               {MenuButton("Yes", {-200, -60}, false), MenuButton("No", {200, -60}, false, true)})}}};
  // The on and off buttons of a pair stand 290 - 140 = 150 units apart. At 100 units in height
  // they leave a gap of 50, so a tap reaches just one of them. Method names are matched as text,
  // including the lower-case musicOn.
  json settingPanel = {
      {"name", "SettingPanel"},
      {"children",
       {UiObject("Content", {540, 960}, {Animator()},
                 {SwitchButton("SoundOn", {-240, 140}, "SoundOn"), SwitchButton("SoundOff", {-240, 290}, "SoundOff"),
                  SwitchButton("MusicOn", {240, 140}, "musicOn"), SwitchButton("MusicOff", {240, 290}, "musicOff"),
                  MenuButton("Back", {0, -260}, false, true)})}}};
  json ads = {{"name", "Ads"}, {"components", {{{"type", "AdsNetwork"}}}}};
  return SceneOf({{{"name", "Menu"}, {"components", {menu}}}, AudioObject("Audio"), main, exitPanel,
                  settingPanel, ads});
}

class MainMenu : public ::testing::Test {
 protected:
  // The flag is static and an enabled menu turns it off, so without a reset the result of one test
  // would depend on which ran before it.
  void SetUp() override { UiAnimator::automaticAnimations = true; }
  void TearDown() override { UiAnimator::automaticAnimations = true; }

  // Both scenes are registered before the load, since Play asks for the second by name.
  void Start(bool menuEnabled = true) {
    t.AddScene("MainMenu", MainMenuScene(menuEnabled));
    t.AddScene("Mode Selection", kEmptyScene);
    t.Load("MainMenu");
    t.Frames(1);
  }
  // Started, with the entry animations over, so that taps find the buttons at rest.
  void StartSettled() {
    Start();
    t.RunFor(0.5f);
  }
  // Looked up on each call, so it gives the new menu after a reload. The result is dereferenced at
  // once, so a scene with this menu must be loaded.
  MainMenus& menu() { return *t.Object("Menu").GetComponent<MainMenus>(); }
  // Presses the menu's dispatch with an object of that name, as a button would.
  void Select(const std::string& name) { menu()._OnSelect(t->CreateObject(name)); }

  // Declared before the game, so the fakes are built first and are destroyed after it.
  FakeAds ads;
  TestGame t;
};

// The menu reads the switches without changing them, while the counter goes from 7 to 1 whatever
// it held. With music stored as off, the button left showing is MusicOn, the one that would change
// it.
TEST_F(MainMenu, CreationKeepsTheSwitchesAndResetsThePromptCounter) {
  t.prefs().SetInt(StoreKeys::kSound, StoreKeys::kSwitchOff);
  t.prefs().SetInt(StoreKeys::kMusic, StoreKeys::kSwitchOff);
  t.prefs().SetInt(StoreKeys::kRatePanel, 7);
  Start();
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kSound, 0), 3);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kMusic, 0), 3);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kRatePanel, 0), 1);
  EXPECT_FALSE(UiAnimator::automaticAnimations);
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
  EXPECT_FALSE(ActiveSelf(t, "Main/SoundState/Mute"));
  EXPECT_TRUE(ActiveSelf(t, "Main/SoundState/UnMute"));
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/MusicOn"));
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel/Content/MusicOff"));
}

// A missing key counts as on, yet creation must not store that default. Mute and MusicOff show
// because they are the actions open to the player while sound and music are on.
TEST_F(MainMenu, SwitchesNeverStoredReadOnAndAreNotWritten) {
  Start();
  EXPECT_FALSE(t.prefs().HasKey(StoreKeys::kSound));
  EXPECT_FALSE(t.prefs().HasKey(StoreKeys::kMusic));
  EXPECT_TRUE(AudioEnabled(t, "Audio"));
  EXPECT_TRUE(ActiveSelf(t, "Main/SoundState/Mute"));
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/MusicOff"));
}

// The counter is written even by a disabled menu, while the animation flag is left alone, so the
// two belong to different steps of the menu's start.
TEST_F(MainMenu, DisabledMenuLeavesAutomaticAnimationsOn) {
  Start(false);
  EXPECT_TRUE(UiAnimator::automaticAnimations);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kRatePanel, 0), 1);
}

TEST_F(MainMenu, BeginHidesThePanelsAndMovesTheSixElementsIn) {
  Start();
  EXPECT_FALSE(ActiveSelf(t, "ExitPanel"));
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel"));
  for (const char* path : {"Main/Setting", "Main/Exit", "Main/Rate", "Main/SoundState", "Main/Logo", "Main/Play"})
    EXPECT_TRUE(AnimatorAt(t, path)->moving()) << path;
}

// The store is changed behind the menu's back and one frame must be enough to follow it. A stored
// 0 counts as off, although a key that was never stored counts as on.
TEST_F(MainMenu, OnlyTwoCountsAsSoundOn) {
  Start();
  struct Case {
    int32_t stored;
    bool on;
  };
  // The value 2 comes last, so the loop also covers the way back from off to on.
  for (Case c : {Case{0, false}, Case{3, false}, Case{7, false}, Case{2, true}}) {
    t.prefs().SetInt(StoreKeys::kSound, c.stored);
    t.Frames(1);
    EXPECT_EQ(AudioEnabled(t, "Audio"), c.on) << c.stored;
    EXPECT_EQ(ActiveSelf(t, "Main/SoundState/Mute"), c.on) << c.stored;
    EXPECT_EQ(ActiveSelf(t, "Main/SoundState/UnMute"), !c.on) << c.stored;
    EXPECT_EQ(ActiveSelf(t, "SettingPanel/Content/SoundOn"), !c.on) << c.stored;
    EXPECT_EQ(ActiveSelf(t, "SettingPanel/Content/SoundOff"), c.on) << c.stored;
  }
}

// The second load builds a new menu, so the silence can only come from the stored 3.
TEST_F(MainMenu, SoundSwitchedOffStaysOffWithTheNextMainMenu) {
  Start();
  menu().SoundOff();
  t.Frames(1);
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
  t.Load("MainMenu");
  t.Frames(1);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kSound, 0), 3);
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
}

TEST_F(MainMenu, NamesAreMatchedExactly) {
  Start();
  // Near misses in case, spacing and wording. A loose match would show up as a new scene, a quit,
  // an opened address or a changed panel.
  for (const char* name : {"play", "PLAY", "Play ", " Play", "", "Quit", "Settings", "no"}) {
    Select(name);
    t.Frames(1);
    EXPECT_EQ(t->sceneName(), "MainMenu") << name;
    EXPECT_FALSE(t->quitRequested()) << name;
    EXPECT_TRUE(t.app.urls.empty()) << name;
    EXPECT_TRUE(ActiveSelf(t, "Main")) << name;
    EXPECT_FALSE(ActiveSelf(t, "ExitPanel")) << name;
    EXPECT_FALSE(ActiveSelf(t, "SettingPanel")) << name;
  }
}

TEST_F(MainMenu, PlayLoadsModeSelection) {
  StartSettled();
  t.Tap("Main/Play");
  EXPECT_EQ(t->sceneName(), "Mode Selection");
}

TEST_F(MainMenu, RateAndMoreGamesOpenTheTwoStoreAddresses) {
  StartSettled();
  t.Tap("Main/Rate");
  t.Tap("Main/MoreGames");
  ASSERT_EQ(t.app.urls.size(), 2u);
  // rfind with position 0 can match only at the start, so a result of 0 means that the address
  // begins with this prefix.
  EXPECT_EQ(t.app.urls[0].rfind("https://", 0), 0u);
  EXPECT_EQ(t.app.urls[1].rfind("https://", 0), 0u);
  EXPECT_NE(t.app.urls[0], t.app.urls[1]);
  EXPECT_EQ(t->sceneName(), "MainMenu");
  EXPECT_TRUE(ActiveSelf(t, "Main"));
}

// An interstitial that is always loaded and reports each show to the test.
class WatchedInterstitial final : public InterstitialAd {
 public:
  explicit WatchedInterstitial(std::function<void()> shown) : shown_(std::move(shown)) {}
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return true; }
  // The callback runs inside Show, so the test sees the scene exactly as it is when the ad
  // appears.
  void Show() override { shown_(); }
  void Destroy() override {}
  // The handler is dropped and a close is never reported, so the exit panel has to appear without
  // waiting for one.
  void SubscribeClosed(ClosedHandler) override {}

 private:
  std::function<void()> shown_;
};

// Banners go to the ordinary fake, and only interstitials are replaced by watched ones.
class WatchedSdk final : public AdSdk {
 public:
  void Initialize(const std::string&) override {}
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unit, AdSize size, AdPosition at) override {
    return inner.CreateBanner(unit, size, at);
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    // Each ad takes a copy of the callback, so shown must be set before the ad is created. Setting
    // it later would not reach ads that already exist.
    return std::make_shared<WatchedInterstitial>(shown);
  }
  FakeAdSdk inner;
  std::function<void()> shown;
};

TEST_F(MainMenu, ExitShowsOneInterstitialBeforeThePanelAndNoGoesBackWithoutAnother) {
  WatchedSdk sdk;
  // One entry per show: the size counts the ads and the value tells whether the panel was already
  // active.
  std::vector<bool> panelShownAtAd;
  sdk.shown = [&] { panelShownAtAd.push_back(t.Object("ExitPanel").activeSelf()); };
  // Installed before the scene loads, so that its AdsNetwork component finds this SDK from the
  // start.
  InstallAdServices(&sdk, &ads.video);
  StartSettled();

  t.Tap("Main/Exit");
  // One entry holding false: a single ad, shown while the panel was still hidden.
  EXPECT_EQ(panelShownAtAd, std::vector<bool>{false});
  EXPECT_TRUE(ActiveSelf(t, "ExitPanel"));
  EXPECT_FALSE(ActiveSelf(t, "Main"));
  EXPECT_TRUE(AnimatorAt(t, "ExitPanel/Content")->moving());

  t.RunFor(0.5f);
  t.Tap("ExitPanel/Content/No");
  EXPECT_EQ(panelShownAtAd.size(), 1u);
  // No must not leave a request for an interstitial behind either.
  EXPECT_FALSE(AdsNetwork::flags().interstitialsCaller);
  EXPECT_TRUE(ActiveSelf(t, "Main"));
  EXPECT_TRUE(ActiveSelf(t, "ExitPanel"));
  t.RunFor(0.5f);
  // Closing moves only the content out, so the panel object stays active and its animator reaches
  // 0.
  EXPECT_EQ(AnimatorAt(t, "ExitPanel/Content")->shown(), 0.0f);
}

TEST_F(MainMenu, ExitWithoutALoadedAdAsksForOneAndStillShowsThePanel) {
  StartSettled();
  // Counted after the scene has settled, so ads created while loading are not taken for the one
  // the press asks for.
  size_t created = ads.sdk.interstitials.size();
  t.Tap("Main/Exit");
  // The request became a fresh first-slot ad on the frame of the press.
  EXPECT_EQ(ads.sdk.interstitials.size(), created + 1);
  EXPECT_TRUE(ActiveSelf(t, "ExitPanel"));
}

TEST_F(MainMenu, YesQuits) {
  StartSettled();
  t.Tap("Main/Exit");
  // The panel content slides in first; Yes is tapped once it is at rest.
  t.RunFor(0.5f);
  t.Tap("ExitPanel/Content/Yes");
  EXPECT_TRUE(t->quitRequested());
}

TEST_F(MainMenu, BackLeavesTheSettingsPanelActiveAndASecondSettingPlaysItAgain) {
  StartSettled();
  t.Tap("Main/Setting");
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel"));
  EXPECT_FALSE(ActiveSelf(t, "Main"));
  t.RunFor(0.5f);
  EXPECT_EQ(AnimatorAt(t, "SettingPanel/Content")->shown(), 1.0f);

  t.Tap("SettingPanel/Content/Back");
  t.RunFor(0.5f);
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel"));
  EXPECT_TRUE(ActiveSelf(t, "Main"));
  EXPECT_EQ(AnimatorAt(t, "SettingPanel/Content")->shown(), 0.0f);

  // The panel object is still active from the first visit, so activating it again changes nothing.
  // The entry has to be started explicitly, which shows as 0 and moving.
  Select("Setting");
  UiAnimator* content = AnimatorAt(t, "SettingPanel/Content");
  EXPECT_EQ(content->shown(), 0.0f);
  EXPECT_TRUE(content->moving());
  t.RunFor(0.5f);
  EXPECT_EQ(content->shown(), 1.0f);
}

TEST_F(MainMenu, SwitchButtonsStoreTheSwitchesAndFlipTheirImages) {
  StartSettled();
  t.Tap("Main/Setting");
  t.RunFor(0.5f);

  t.Tap("SettingPanel/Content/MusicOff");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kMusic, 0), 3);
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel/Content/MusicOff"));
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/MusicOn"));
  t.Tap("SettingPanel/Content/MusicOn");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kMusic, 0), 2);
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/MusicOff"));
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel/Content/MusicOn"));
  // Compared before the sound switches are tapped, so the list holds just the two music lines, in
  // the order of the taps.
  EXPECT_EQ(t.app.logs, (std::vector<std::string>{"Off", "On"}));

  t.Tap("SettingPanel/Content/SoundOff");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kSound, 0), 3);
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/SoundOn"));
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel/Content/SoundOff"));
  EXPECT_TRUE(ActiveSelf(t, "Main/SoundState/UnMute"));
  t.Tap("SettingPanel/Content/SoundOn");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kSound, 0), 2);
  EXPECT_TRUE(AudioEnabled(t, "Audio"));
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/SoundOff"));
  EXPECT_TRUE(ActiveSelf(t, "Main/SoundState/Mute"));
}

// The key acts through the button marked with backKey: Exit on the main panel, No on the exit
// panel, Back in the settings. The new interstitial shows that the key takes the same path as a
// tap on Exit.
TEST_F(MainMenu, BackKeyAsksToExitAndThenClosesTheOpenPanel) {
  StartSettled();
  size_t created = ads.sdk.interstitials.size();
  t->input().PressBack();
  t.Frames(1);
  EXPECT_TRUE(ActiveSelf(t, "ExitPanel"));
  EXPECT_FALSE(ActiveSelf(t, "Main"));
  EXPECT_EQ(ads.sdk.interstitials.size(), created + 1);

  t->input().PressBack();
  t.Frames(1);
  EXPECT_TRUE(ActiveSelf(t, "Main"));
  EXPECT_FALSE(t->quitRequested());

  t.Tap("Main/Setting");
  // Pressed without waiting for the entry to end, so the key must work while the settings are
  // still sliding in.
  t->input().PressBack();
  t.Frames(1);
  EXPECT_TRUE(ActiveSelf(t, "Main"));
  EXPECT_TRUE(AnimatorAt(t, "SettingPanel/Content")->moving());
}

}  // namespace
}  // namespace rollmaze
