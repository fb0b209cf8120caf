// The shipped menu scenes: they load, carry the fixed button names, hold one level button per
// level of the GamePlay scene and eleven priced balls, and lead from the main menu to a level.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/BallSelection.h"
#include "menus/LevelS_UI.h"
#include "menus/MenuScenes.h"
#include "platform/Button.h"
#include "platform/PreferenceStore.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using namespace rollmaze::testing;

// Every active-or-not object with a Button, by name.
std::vector<std::string> ButtonNames(Game& game) {
  std::vector<std::string> names;
  game.ForEachObject([&](SceneObject& o) {
    // A Button without a UiElement is left out. Repeated names are kept, so callers can count how
    // often one occurs.
    if (o.GetComponent<Button>() && o.GetComponent<UiElement>()) names.push_back(o.name());
  });
  return names;
}

// Uses a game of its own, so the scene and store of the calling test are not touched.
int GamePlayLevels() {
  TestGame g(true);
  g.Load("GamePlay");
  int levels = 0;
  // regex_match needs the whole name to fit: Level1 and Level12 count, while Level0, Level01 and
  // Levels do not.
  std::regex levelName("Level[1-9][0-9]*");
  g->ForEachObject([&](SceneObject& o) { levels += std::regex_match(o.name(), levelName) ? 1 : 0; });
  return levels;
}

// Runs on the scenes of the game itself instead of text built by the test. The static animation
// flag is reset around each test, because opening the main menu changes it for the whole process.
class ShippedMenus : public ::testing::Test {
 protected:
  void SetUp() override { UiAnimator::automaticAnimations = true; }
  void TearDown() override { UiAnimator::automaticAnimations = true; }
  // Loads a shipped scene and lets its entry animations end.
  void Open(const std::string& scene) {
    t.Load(scene);
    t.RunFor(1.0f);
    // A failed ASSERT returns from this helper only, so the calling test is marked as failed but
    // goes on. The error text is read only on failure, when there is one.
    ASSERT_FALSE(t->loadError().has_value()) << *t->loadError();
  }
  TestGame t{true};
};

TEST_F(ShippedMenus, EachSceneCarriesItsFixedButtonNames) {
  struct Case {
    const char* scene;
    std::vector<std::string> buttons;
  };
  // Four fixed names and the numbers 1 to 11 make fifteen buttons. The list must be complete
  // before the table below copies it.
  std::vector<std::string> balls{"Buy", "Left", "Right", "Back"};
  for (int n = 1; n <= 11; ++n) balls.push_back(std::to_string(n));
  for (const Case& c : {Case{"MainMenu", {"Play", "Rate", "MoreGames", "Setting", "Exit", "Yes", "No", "Back",
                                          "MusicOn", "MusicOff", "SoundOn", "SoundOff", "SteerDrag", "SteerTilt"}},
                        Case{"Mode Selection", {"ClassicMode", "TimedMode", "EnemyMode", "Left", "Right", "Back"}},
                        Case{"Ball Selection", balls},
                        Case{"Level Selection", {"1", "Next", "Back", "Left", "Right"}}}) {
    Open(c.scene);
    std::vector<std::string> names = ButtonNames(t.game());
    // A count of exactly one catches both a missing button and a second one with the same name,
    // which would make the name ambiguous.
    for (const std::string& button : c.buttons)
      EXPECT_EQ(std::count(names.begin(), names.end(), button), 1) << c.scene << ": " << button;
  }
}

TEST_F(ShippedMenus, LevelSelectionHasOneLockedButtonPerGamePlayLevelOnSixPages) {
  // The expected number is taken from the GamePlay scene, so adding a level there without a button
  // here fails the test.
  int levels = GamePlayLevels();
  // With no levels found, the loop below would check nothing and the test could still pass.
  ASSERT_GT(levels, 0);
  // Stored before the screen opens, as it would be for a player coming from the mode selection.
  t.prefs().SetInt(StoreKeys::kModeSelection, 1);
  Open("Level Selection");
  auto* screen = t.Object("Levels").GetComponent<LevelS_UI>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->levelPanels.size(), 6u);
  // These sizes are asserted, not just expected, because the loop indexes all three lists up to
  // levels.
  ASSERT_EQ(screen->levels.size(), static_cast<size_t>(levels));
  ASSERT_EQ(screen->locks.size(), static_cast<size_t>(levels));
  ASSERT_EQ(screen->unlocks.size(), static_cast<size_t>(levels));
  for (int i = 0; i < levels; ++i) {
    // Names count from 1 and the lists from 0, so entry 0 is button 1. With nothing played yet it
    // is the only one without a lock.
    EXPECT_EQ(screen->levels[i]->name(), std::to_string(i + 1));
    EXPECT_EQ(screen->locks[i]->parent(), screen->levels[i].get());
    EXPECT_EQ(screen->locks[i]->activeSelf(), i > 0) << i;
    EXPECT_EQ(screen->unlocks[i]->activeSelf(), i == 0) << i << ": only the level to play next is marked";
  }
  std::vector<std::string> names = ButtonNames(t.game());
  // With 30 levels, for example, a button named 31 would have no level behind it.
  EXPECT_EQ(std::count(names.begin(), names.end(), std::to_string(levels + 1)), 0);
}

TEST_F(ShippedMenus, BallSelectionHasElevenPricedBallsWithTheFirstFree) {
  Open("Ball Selection");
  auto* screen = t.Object("Balls").GetComponent<BallSelection>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->TotelBalls.size(), 11u);
  EXPECT_EQ(screen->BallLock.size(), 11u);
  ASSERT_EQ(screen->BallAmount.size(), 11u);
  EXPECT_EQ(screen->BallAmount[0], 0);
  // Prices rise strictly from 0, so each ball after the first costs something.
  for (size_t i = 1; i < 11; ++i) EXPECT_GT(screen->BallAmount[i], screen->BallAmount[i - 1]) << i;
  // Entry n - 1 of each list belongs to the ball whose button is named n. The lock may lie at any
  // depth below its ball.
  for (int n = 1; n <= 11; ++n) {
    EXPECT_TRUE(screen->BallLock[n - 1]->IsDescendantOf(*screen->TotelBalls[n - 1])) << n;
    EXPECT_NE(screen->TotelBalls[n - 1]->FindPath(std::to_string(n)), nullptr) << n;
  }
}

TEST_F(ShippedMenus, MainMenuPanelsAndSwitchesAreWired) {
  Open("MainMenu");
  t.Tap("Main/Setting");
  t.RunFor(1.0f);
  t.Tap("SettingPanel/Content/SoundOff");
  t.Tap("SettingPanel/Content/MusicOff");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kSound, 0), 3);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kMusic, 0), 3);
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
  // Only the sound is switched back on, so the 2 read after closing the settings comes from this
  // tap.
  t.Tap("SettingPanel/Content/SoundOn");
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel/Content/SteerTilt"));  // the finger steers at first
  // The steering buttons work the other way round from the sound buttons: the one in view names
  // the present way of steering, and a tap on it changes to the other. SteerDrag therefore turns
  // tilt on.
  t.Tap("SettingPanel/Content/SteerDrag");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kTilt, 0), StoreKeys::kSwitchOn);
  EXPECT_FALSE(ActiveSelf(t, "SettingPanel/Content/SteerDrag"));
  t.Tap("SettingPanel/Content/SteerTilt");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kTilt, 0), StoreKeys::kSwitchOff);
  // Leaves tilt switched on, which the reload at the end of the test relies on.
  t.Tap("SettingPanel/Content/SteerDrag");
  t.Tap("SettingPanel/Content/Back");
  t.RunFor(1.0f);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kSound, 0), 2);
  EXPECT_TRUE(ActiveSelf(t, "Main"));

  t.Tap("Main/Exit");
  t.RunFor(1.0f);
  EXPECT_FALSE(ActiveSelf(t, "Main"));
  t.Tap("ExitPanel/Content/No");
  t.RunFor(1.0f);
  EXPECT_TRUE(ActiveSelf(t, "Main"));
  t.Tap("Main/Play");
  EXPECT_EQ(t->sceneName(), "Mode Selection");
  // Opening the menu again builds it from the store, so SteerTilt in view means that the choice
  // was kept and not just shown.
  Open("MainMenu");
  EXPECT_TRUE(ActiveSelf(t, "SettingPanel/Content/SteerTilt")) << "the steering choice is kept";
}

// Follows one player through the four menu scenes into a level, with each choice read from the
// store after its tap. The order matters, since each scene is entered only by way of the one
// before it.
TEST_F(ShippedMenus, TappingFromTheMainMenuToALevelStoresEachChoice) {
  t.prefs().SetInt(StoreKeys::kTotelAmount, 100);
  Open("MainMenu");
  t.Tap("Main/Play");
  ASSERT_EQ(t->sceneName(), "Mode Selection");

  t.RunFor(1.0f);
  // One step to the right leads from Classic to Timed, whose mode is 2.
  t.Tap("Right");
  t.RunFor(1.0f);
  t.Tap("Cards/Timed/Content/TimedMode");
  ASSERT_EQ(t->sceneName(), "Ball Selection");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kModeSelection, 0), 2);

  t.RunFor(1.0f);
  t.Tap("Right");
  t.RunFor(1.0f);
  t.Tap("Buy");
  t.Frames(1);
  // Buying the second ball marks it as owned under its own key and takes 25 from the 100 coins.
  // The label shows the remaining 75 with a leading space.
  EXPECT_EQ(t.prefs().GetInt("Two", 0), 2);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kTotelAmount, 0), 100 - 25);
  EXPECT_EQ(t.Object("Coins/Balance").GetComponent<TextLabel>()->text, " 75");
  t.Tap("Cards/Ball2/2");
  ASSERT_EQ(t->sceneName(), "Level Selection");
  // The ball is stored by index, so button 2 gives 1. The fallback of -1 tells a stored 0 from a
  // missing key in the level check that follows.
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kBallNumber, -1), 1);
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 0);
  EXPECT_TRUE(t.prefs().HasKey(StoreKeys::kUnlockedLevelTime));

  t.RunFor(1.0f);
  // Level 2 is still locked, so the tap must leave the player on this screen.
  t.Tap("Pages/Page1/2");
  EXPECT_EQ(t->sceneName(), "Level Selection");
  t.Tap("Pages/Page1/1");
  EXPECT_EQ(t->sceneName(), "GamePlay");
  EXPECT_FALSE(t->loadError().has_value());
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kLevelID, -1), 0);
  // The whole log is compared, so an extra line anywhere on the way would fail here.
  EXPECT_EQ(t.app.logs, (std::vector<std::string>{"1", "Load Scene", "0"}));
}

}  // namespace
}  // namespace rollmaze
