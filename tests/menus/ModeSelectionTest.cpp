// Mode selection: the start, the three-card carousel with its end repeats, the stored mode.

#include <gtest/gtest.h>

#include "menus/MenuScenes.h"
#include "menus/ModeSelection.h"
#include "platform/Button.h"
#include "platform/PreferenceStore.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using namespace rollmaze::testing;
using nlohmann::json;

// Builds a mode selection scene with three cards and pages through it, partly by tapping and
// partly by calling the screen's methods. Each card is an outer object that the screen activates
// and an inner Content that it animates, so a card can be active while its content is out of view.
// The counter names the current card from 0 to 2: Classic, Timed, Enemy. Choosing a card stores
// its mode and leads to the ball selection, and Back returns to the main menu.
json Card(const std::string& name, const std::string& from, const std::string& button, const std::string& method) {
  return {{"name", name},
          {"children",
           {UiObject("Content", {540, 960}, {Animator(from)},
                     {UiObject(button, {0, -460}, {ButtonTo("Modes", method)})})}}};
}

// The fields ending in Mode for the three cards point at the outer objects, while classic, time
// and enemy point at their Content. The fields text, modeButton and mode share the Title object.
std::string ModeScene() {
  json modes = {{"type", "ModeSelection"}, {"classicMode", "Classic"}, {"timeMode", "Timed"},
                {"enemyMode", "Enemy"},    {"audio", "Audio"},         {"classic", "Classic/Content"},
                {"time", "Timed/Content"}, {"enemy", "Enemy/Content"}, {"backButton", "Back"},
                {"left", "Left"},          {"right", "Right"},         {"text", "Title"},
                {"modeButton", "Title"},   {"mode", "Title"}};
  return SceneOf({{{"name", "Modes"}, {"components", {modes}}},
                  AudioObject("Audio"),
                  Card("Classic", "Left", "ClassicMode", "StandardMode"),
                  Card("Timed", "Right", "TimedMode", "TimedMode"),
                  Card("Enemy", "Left", "EnemyMode", "EnemyMode"),
                  UiObject("Back", {100, 1800}, {ButtonTo("Modes", "onBack"), Animator()}),
                  UiObject("Left", {100, 960}, {ButtonTo("Modes", "onLeft"), Animator("Left")}),
                  UiObject("Right", {980, 960}, {ButtonTo("Modes", "onRight"), Animator("Right")}),
                  UiObject("Title", {540, 1600}, {Animator("Top")})});
}

class ModeSelectionScreen : public ::testing::Test {
 protected:
  // The scenes that the card buttons and Back lead to are registered as empty ones, so leaving the
  // screen can be seen by scene name alone.
  void Start() {
    t.AddScene("Mode Selection", ModeScene());
    t.AddScene("Ball Selection", kEmptyScene);
    t.AddScene("MainMenu", kEmptyScene);
    t.Load("Mode Selection");
    t.Frames(1);
  }
  ModeSelection& modes() { return *t.Object("Modes").GetComponent<ModeSelection>(); }
  // The card's entry is playing from its start: reset to its out position and moving in.
  bool EntryRestarted(const std::string& card) {
    // A missing animator is already reported as a failure by the lookup; the null check just keeps
    // the test from crashing.
    UiAnimator* a = AnimatorAt(t, card + "/Content");
    return a && a->shown() == 0.0f && a->moving();
  }

  TestGame t;
};

// Only the first card is active at the start; the others become active when they are paged to.
TEST_F(ModeSelectionScreen, StartShowsTheClassicCardAlone) {
  t.prefs().SetInt(StoreKeys::kSound, StoreKeys::kSwitchOn);
  Start();
  EXPECT_EQ(modes().counter, 0);
  EXPECT_TRUE(ActiveSelf(t, "Classic"));
  EXPECT_FALSE(ActiveSelf(t, "Timed"));
  EXPECT_FALSE(ActiveSelf(t, "Enemy"));
  EXPECT_TRUE(AudioEnabled(t, "Audio"));
  for (const char* path : {"Back", "Left", "Right", "Title"}) EXPECT_TRUE(AnimatorAt(t, path)->moving()) << path;
}

TEST_F(ModeSelectionScreen, SoundNotTwoDisablesTheAudio) {
  t.prefs().SetInt(StoreKeys::kSound, StoreKeys::kSwitchOff);
  Start();
  EXPECT_FALSE(AudioEnabled(t, "Audio"));
}

// The first press brings Timed, the second Enemy. The third has no further card, so the counter
// stays at 2 and the Enemy entry plays again, which makes two entries.
TEST_F(ModeSelectionScreen, RightThreeTimesEndsOnTheEnemyCardWithItsEntryPlayedTwice) {
  Start();
  int enemyEntries = 0;
  for (int press = 1; press <= 3; ++press) {
    // Called directly, since a tap on the spent arrow does not reach the method.
    modes().onRight();
    if (ActiveSelf(t, "Enemy") && EntryRestarted("Enemy")) ++enemyEntries;
    // Lets the entry run to its end. Otherwise a replay from 0 could not be told from the earlier
    // entry still under way.
    t.RunFor(0.5f);
  }
  EXPECT_EQ(modes().counter, 2);
  EXPECT_EQ(enemyEntries, 2);
  EXPECT_EQ(AnimatorAt(t, "Enemy/Content")->shown(), 1.0f);
  EXPECT_EQ(AnimatorAt(t, "Timed/Content")->shown(), 0.0f);
  EXPECT_EQ(AnimatorAt(t, "Classic/Content")->shown(), 0.0f);
  // Paged-to cards stay active; only their content moved out.
  EXPECT_TRUE(ActiveSelf(t, "Classic"));
  EXPECT_TRUE(ActiveSelf(t, "Timed"));
}

TEST_F(ModeSelectionScreen, LeftWalksBackAndRepeatsTheClassicEntryAtTheStart) {
  Start();
  // At the first card the counter must stay at 0 instead of going to -1, and the Classic entry
  // plays again without waking Timed.
  modes().onLeft();
  EXPECT_EQ(modes().counter, 0);
  EXPECT_TRUE(EntryRestarted("Classic"));
  EXPECT_FALSE(ActiveSelf(t, "Timed"));

  modes().onRight();
  modes().onRight();
  t.RunFor(0.5f);
  // The two steps back follow each other without a pause, so the second interrupts the Timed
  // entry. The cards must still end in the right places.
  modes().onLeft();
  EXPECT_EQ(modes().counter, 1);
  EXPECT_TRUE(EntryRestarted("Timed"));
  modes().onLeft();
  EXPECT_EQ(modes().counter, 0);
  EXPECT_TRUE(EntryRestarted("Classic"));
  t.RunFor(0.5f);
  EXPECT_EQ(AnimatorAt(t, "Enemy/Content")->shown(), 0.0f);
  EXPECT_TRUE(ActiveSelf(t, "Enemy"));
}

TEST_F(ModeSelectionScreen, ArrowsAtTheEndsOfTheCardsAreDimmedAndPassedBy) {
  Start();
  // Returns whether the arrow can be pressed, and on the way checks that its colour agrees: an
  // alpha below 1 goes with a button that takes no taps, and full alpha with one that does.
  auto live = [&](const char* arrow) {
    SceneObject& o = t.Object(arrow);
    bool interactable = o.GetComponent<Button>()->interactable;
    EXPECT_EQ(o.GetComponent<UiElement>()->color.a < 1, !interactable) << arrow << ": dimmed exactly when spent";
    return interactable;
  };
  struct Case {
    int card;
    bool left, right;
  };
  // The loop pages only to the right and keeps its place between cases, so the cards must be
  // listed in rising order.
  for (Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
    while (modes().counter < c.card) modes().onRight();
    EXPECT_EQ(live("Left"), c.left) << c.card;
    EXPECT_EQ(live("Right"), c.right) << c.card;
  }
  // A tap on the spent arrow does nothing; the live one still pages.
  t.Tap("Right");
  EXPECT_EQ(modes().counter, 2);
  // From card 2, two steps lead to card 0, where the dimmed arrow must change sides.
  modes().onLeft();
  modes().onLeft();
  EXPECT_FALSE(live("Left"));
  EXPECT_TRUE(live("Right"));
}

TEST_F(ModeSelectionScreen, EachCardStoresItsModeBeforeTheBallSelection) {
  struct Case {
    int rightPresses;
    const char* button;
    int32_t mode;
  };
  // Stored modes start at 1 while the counter starts at 0: one press to the right gives counter 1,
  // the Timed card, and stores 2.
  for (Case c : {Case{0, "Classic/Content/ClassicMode", 1}, Case{1, "Timed/Content/TimedMode", 2},
                 Case{2, "Enemy/Content/EnemyMode", 3}}) {
    // Each case takes its own game, because choosing a card leaves the screen and a stored mode
    // would carry over to the next case.
    TestGame fresh;
    fresh.AddScene("Mode Selection", ModeScene());
    fresh.AddScene("Ball Selection", kEmptyScene);
    fresh.Load("Mode Selection");
    fresh.RunFor(0.5f);
    for (int i = 0; i < c.rightPresses; ++i) fresh.Tap("Right");
    fresh.RunFor(0.5f);
    fresh.Tap(c.button);
    EXPECT_EQ(fresh.prefs().GetInt(StoreKeys::kModeSelection, 0), c.mode) << c.button;
    EXPECT_EQ(fresh->sceneName(), "Ball Selection") << c.button;
  }
}

TEST_F(ModeSelectionScreen, BackLoadsTheMainMenuAndStoresNothing) {
  // Stored beforehand, so that a write of any other mode on the way out would show.
  t.prefs().SetInt(StoreKeys::kModeSelection, 2);
  Start();
  t.RunFor(0.5f);
  t.Tap("Back");
  EXPECT_EQ(t->sceneName(), "MainMenu");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kModeSelection, 0), 2);
}

}  // namespace
}  // namespace rollmaze
