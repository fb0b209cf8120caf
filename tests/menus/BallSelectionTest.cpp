// Ball selection: the start, the ownership pass, buying, picking, the eleven-card carousel with
// its end repeats, and short lists.

#include <string>

#include <gtest/gtest.h>

#include "menus/BallSelection.h"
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
using nlohmann::json;

// The screen's counter for these eleven balls runs from 0 to 10, and it still does so when a scene
// lists fewer cards.
constexpr int kBalls = 11;

// Ball n costs 50 * (n - 1) coins.
int32_t Price(int ball) { return 50 * (ball - 1); }

// The card holds two children used all over these tests: "Lock" and a button named by the bare
// ball number, so ball 2's button is "Cards/Ball2/2".
std::string CardPath(int ball) { return "Cards/Ball" + std::to_string(ball); }

// With fewer than eleven `balls` the three lists are shorter and the later "ballN" keys are
// absent, while the rest of the screen stays the same. That is what the short-list test relies on.
std::string BallScene(int balls = kBalls) {
  json screen = {{"type", "BallSelection"}, {"totelA", "Balance"}, {"ballA", "Price"}, {"audio", "Audio"},
                 {"left", "Left"},          {"right", "Right"},    {"back", "Back"},   {"logo", "Title"},
                 {"leftArrow", "Left"},     {"rightArrow", "Right"},  {"deniedSound", "Denied"}};
  json cards = json::array();
  for (int n = 1; n <= balls; ++n) {
    // The list keys do not exist yet: operator[] adds a null and push_back turns it into an array.
    // All three lists grow together, so entry n - 1 belongs to ball n in each.
    screen["TotelBalls"].push_back(CardPath(n));
    screen["BallLock"].push_back(CardPath(n) + "/Lock");
    screen["BallAmount"].push_back(Price(n));
    screen["ball" + std::to_string(n)] = CardPath(n);
    // Odd balls enter from the left and even ones from the right. The button's name matters, since
    // _OnBallSelect works out the ball from the name of the object it is given.
    cards.push_back(UiObject("Ball" + std::to_string(n), {540, 960}, {Animator(n % 2 ? "Left" : "Right")},
                             {UiObject(std::to_string(n), {0, -300}, {ButtonTo("Balls", "_OnBallSelect", true)}),
                              UiObject("Lock", {0, 0})}));
  }
  json label = {{"type", "TextLabel"}};
  // The buttons reach the screen through the object name "Balls" and a method name, so renaming
  // either one breaks the taps below.
  return SceneOf({{{"name", "Balls"}, {"components", {screen}}},
                  AudioObject("Audio"),
                  AudioObject("Denied"),
                  {{"name", "Cards"}, {"children", cards}},
                  UiObject("Balance", {300, 1700}, {label}),
                  UiObject("Price", {780, 1700}, {label}),
                  UiObject("Buy", {540, 300}, {ButtonTo("Balls", "onClickBallLock")}),
                  UiObject("Left", {100, 960}, {ButtonTo("Balls", "onLeft"), Animator("Left")}),
                  UiObject("Right", {980, 960}, {ButtonTo("Balls", "onRight"), Animator("Right")}),
                  UiObject("Back", {100, 1800}, {ButtonTo("Balls", "onBack"), Animator("Top")}),
                  UiObject("Title", {540, 1500}, {Animator("Top")})});
}

class BallSelectionScreen : public ::testing::Test {
 protected:
  // Preferences a test depends on must be stored before this call, because the ownership pass has
  // run by the time it returns. The two empty scenes are there so that leaving the screen shows in
  // sceneName().
  void Start(int balls = kBalls) {
    t.AddScene("Ball Selection", BallScene(balls));
    t.AddScene("Level Selection", kEmptyScene);
    t.AddScene("Mode Selection", kEmptyScene);
    t.Load("Ball Selection");
    t.Frames(1);
  }
  BallSelection& screen() { return *t.Object("Balls").GetComponent<BallSelection>(); }
  bool Locked(int ball) { return ActiveSelf(t, CardPath(ball) + "/Lock"); }
  std::string Text(const std::string& path) { return t.Object(path).GetComponent<TextLabel>()->text; }
  // The default of -1 keeps a balance that was never stored apart from a stored 0.
  int32_t Balance() { return t.prefs().GetInt(StoreKeys::kTotelAmount, -1); }

  TestGame t;
};

TEST_F(BallSelectionScreen, FreshInstallOwnsOnlyTheFirstBall) {
  Start();
  // The default here is 0, so a 1 can only come from the screen storing the first ball as owned by
  // itself.
  EXPECT_EQ(t.prefs().GetInt("One", 0), 1);
  EXPECT_FALSE(Locked(1));
  for (int ball = 2; ball <= kBalls; ++ball) EXPECT_TRUE(Locked(ball)) << ball;
  EXPECT_EQ(Text("Balance"), " 0");
  EXPECT_EQ(Text("Price"), " 0");
  EXPECT_TRUE(ActiveSelf(t, CardPath(1)));
  // The other cards stay inactive until the carousel first reaches them.
  for (int ball = 2; ball <= kBalls; ++ball) EXPECT_FALSE(ActiveSelf(t, CardPath(ball))) << ball;
  for (const char* path : {"Cards/Ball1", "Left", "Right", "Back", "Title"})
    EXPECT_TRUE(AnimatorAt(t, path)->moving()) << path;
}

TEST_F(BallSelectionScreen, AudioFollowsTheSoundSwitch) {
  // Only a stored 2 means sound on. The 0 is stored explicitly, so this does not cover a missing
  // key.
  for (int32_t sound : {2, 3, 0}) {
    TestGame g;
    g.prefs().SetInt(StoreKeys::kSound, sound);
    g.AddScene("Ball Selection", BallScene());
    g.Load("Ball Selection");
    g.Frames(1);
    EXPECT_EQ(AudioEnabled(g, "Audio"), sound == 2) << sound;
    EXPECT_EQ(AudioEnabled(g, "Denied"), sound == 2) << sound;  // the not-enough-coins sound
  }
}

TEST_F(BallSelectionScreen, ABalanceEqualToThePriceBuysTheBallAndOneLessDoesNot) {
  struct Case {
    int32_t balance;
    bool bought;
    int32_t after;
  };
  // Ball 2 costs 50: a balance of 50 leaves 0, 120 leaves 70, and 49 is one short and stays whole.
  for (Case c : {Case{50, true, 0}, Case{49, false, 49}, Case{120, true, 70}}) {
    TestGame g;
    g.prefs().SetInt(StoreKeys::kTotelAmount, c.balance);
    g.AddScene("Ball Selection", BallScene());
    g.Load("Ball Selection");
    g.Frames(1);
    auto& s = *g.Object("Balls").GetComponent<BallSelection>();
    s.onRight();
    g.Frames(1);
    EXPECT_EQ(g.Object("Price").GetComponent<TextLabel>()->text, " 50");
    s.onClickBallLock();
    // Ownership is stored as the ball's own number under its word key, so owning ball 2 means
    // "Two" holds 2.
    EXPECT_EQ(g.prefs().GetInt("Two", 0), c.bought ? 2 : 0) << c.balance;
    EXPECT_EQ(g.prefs().GetInt(StoreKeys::kTotelAmount, -1), c.after) << c.balance;
    g.Frames(1);
    EXPECT_EQ(g.Object(CardPath(2) + "/Lock").activeSelf(), !c.bought) << c.balance;
    // An owned ball's entry in the price list drops to 0, while the list entry of a ball that was
    // not bought keeps its price.
    EXPECT_EQ(s.BallAmount[1], c.bought ? 0 : 50) << c.balance;
    EXPECT_EQ(g.Object("Balance").GetComponent<TextLabel>()->text, " " + std::to_string(c.after));
    // The price on show changes only with the next arrow press.
    EXPECT_EQ(g.Object("Price").GetComponent<TextLabel>()->text, " 50");
  }
}

TEST_F(BallSelectionScreen, AnOwnedBallIsNotBoughtAgain) {
  // 500 coins would easily cover ball 2's price of 50, so an unchanged balance shows that
  // ownership stopped the purchase, not a lack of coins.
  t.prefs().SetInt(StoreKeys::kTotelAmount, 500);
  t.prefs().SetInt("Two", 2);
  Start();
  screen().onRight();
  t.Frames(1);
  t.Tap("Buy");
  EXPECT_EQ(Balance(), 500);
  screen().onLeft();
  t.Tap("Buy");
  EXPECT_EQ(Balance(), 500);
}

TEST_F(BallSelectionScreen, OnlyTheBallsOwnNumberCountsAsOwned) {
  struct Case {
    int32_t stored;
    bool owned;
  };
  // Only an exact 3 under "Three" counts. A neighbour's number, a repeated digit and the negative
  // all leave the ball locked at its price of 100.
  for (Case c : {Case{3, true}, Case{2, false}, Case{0, false}, Case{33, false}, Case{-3, false}}) {
    TestGame g;
    g.prefs().SetInt("Three", c.stored);
    g.AddScene("Ball Selection", BallScene());
    g.AddScene("Level Selection", kEmptyScene);
    g.Load("Ball Selection");
    g.Frames(1);
    EXPECT_EQ(g.Object(CardPath(3) + "/Lock").activeSelf(), !c.owned) << c.stored;
    EXPECT_EQ(g.Object("Balls").GetComponent<BallSelection>()->BallAmount[2], c.owned ? 0 : Price(3));
    // The method is called directly, without paging to ball 3, so the result rests on ownership
    // alone and not on which card is on show.
    g.Object("Balls").GetComponent<BallSelection>()->_OnBallSelect(g.Object(CardPath(3) + "/3"));
    g.Frames(1);
    EXPECT_EQ(g->sceneName(), c.owned ? "Level Selection" : "Ball Selection") << c.stored;
    // The stored choice counts from zero: ball 3 is kept as 2. The default of -1 shows that a
    // refused pick wrote nothing.
    EXPECT_EQ(g.prefs().GetInt(StoreKeys::kBallNumber, -1), c.owned ? 2 : -1) << c.stored;
  }
}

TEST_F(BallSelectionScreen, PickingAnOwnedBallStoresItAndGoesToTheLevels) {
  t.prefs().SetInt("Two", 2);
  Start();
  screen().onRight();
  // Half a second lets the card finish sliding in before its button is tapped.
  t.RunFor(0.5f);
  t.Tap(CardPath(2) + "/2");
  EXPECT_EQ(t.prefs().GetInt(StoreKeys::kBallNumber, -1), 1);
  EXPECT_EQ(t->sceneName(), "Level Selection");
}

TEST_F(BallSelectionScreen, LockedBallsAndOddNamesPickNothing) {
  Start();
  // "2" and "11" are real balls but locked; "0", "12" and "-1" are out of range; "1 ", "x" and the
  // empty name are not plain numbers. 4294967297 is 2^32 + 1, which would wrap to the owned ball 1
  // if it were cut to 32 bits.
  for (const char* name : {"2", "11", "0", "12", "-1", "1 ", "x", "", "4294967297"})
    screen()._OnBallSelect(t->CreateObject(name));
  t.Frames(1);
  EXPECT_EQ(t->sceneName(), "Ball Selection");
  EXPECT_FALSE(t.prefs().HasKey(StoreKeys::kBallNumber));
}

TEST_F(BallSelectionScreen, RightElevenTimesLogsOneToElevenAndEndsOnTheLastBall) {
  Start();
  // Ten presses take the counter from 0 to 10. The eleventh still logs "11" but leaves the counter
  // at 10.
  for (int press = 1; press <= kBalls; ++press) {
    screen().onRight();
    t.Frames(1);
  }
  std::vector<std::string> expected;
  for (int n = 1; n <= kBalls; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(t.app.logs, expected);
  EXPECT_EQ(screen().counterLevel, 10);
  EXPECT_EQ(BallSelection::amountOfBall, Price(11));
  // The eleventh press replayed ball 11's entry.
  EXPECT_EQ(AnimatorAt(t, CardPath(11))->shown() < 1.0f, true);
  t.RunFor(0.5f);
  EXPECT_EQ(AnimatorAt(t, CardPath(11))->shown(), 1.0f);
  EXPECT_EQ(AnimatorAt(t, CardPath(10))->shown(), 0.0f);
  // Cards that were paged past have slid out but are still active, so activeSelf alone does not
  // tell which ball is on show.
  for (int ball = 1; ball <= kBalls; ++ball) EXPECT_TRUE(ActiveSelf(t, CardPath(ball))) << ball;
  EXPECT_EQ(Text("Price"), " " + std::to_string(Price(11)));
}

TEST_F(BallSelectionScreen, LeftPagesBackWithoutHidingCardsAndRepeatsTheFirstAtTheStart) {
  Start();
  screen().onLeft();
  EXPECT_EQ(screen().counterLevel, 0);
  // No frame has run since the press, so the entry has restarted from fully hidden even though
  // ball 1 was already the current card.
  EXPECT_EQ(AnimatorAt(t, CardPath(1))->shown(), 0.0f);
  EXPECT_TRUE(AnimatorAt(t, CardPath(1))->moving());
  t.RunFor(0.5f);

  // Two presses right bring the counter to 2 and one left brings it back to 1, which is ball 2 at
  // a price of 50.
  screen().onRight();
  screen().onRight();
  t.RunFor(0.5f);
  screen().onLeft();
  EXPECT_EQ(screen().counterLevel, 1);
  EXPECT_EQ(BallSelection::amountOfBall, Price(2));
  t.RunFor(0.5f);
  EXPECT_EQ(AnimatorAt(t, CardPath(2))->shown(), 1.0f);
  EXPECT_EQ(AnimatorAt(t, CardPath(3))->shown(), 0.0f);
  EXPECT_TRUE(ActiveSelf(t, CardPath(3)));
  // Ball 4 was never reached, so its card has not been activated, unlike ball 3's, which only slid
  // out.
  EXPECT_FALSE(ActiveSelf(t, CardPath(4)));
}

TEST_F(BallSelectionScreen, UnlockBallOpensLocksOnlyUntilTheOwnershipPass) {
  t.prefs().SetInt(StoreKeys::kUnlockBall, 3);
  Start();
  // The counter is read from the preferences, yet the locks of balls 2 and 3 are closed: the
  // ownership pass has the last word, and neither ball is stored as owned.
  EXPECT_EQ(BallSelection::unlockCounter, 3);
  EXPECT_TRUE(Locked(2));
  EXPECT_TRUE(Locked(3));

  TestGame g;
  // A count far beyond the eleven locks must not run past the end of the list.
  g.prefs().SetInt(StoreKeys::kUnlockBall, 1000000);
  g.AddScene("Ball Selection", BallScene());
  g.Load("Ball Selection");
  g.Frames(1);
  EXPECT_TRUE(g.Object(CardPath(11) + "/Lock").activeSelf());
}

TEST_F(BallSelectionScreen, ShortListsNeverIndexOutsideThem) {
  t.prefs().SetInt(StoreKeys::kTotelAmount, 10000);
  // Plenty of coins and an owned ball 11 remove every other reason to refuse, so only the missing
  // list entries can stop the purchase and the pick.
  t.prefs().SetInt("Eleven", 11);
  Start(3);
  for (int press = 0; press < kBalls; ++press) screen().onRight();
  t.Frames(1);
  EXPECT_EQ(screen().counterLevel, 10);
  // A ball without an entry in the price list shows a price of 0.
  EXPECT_EQ(BallSelection::amountOfBall, 0);
  screen().onClickBallLock();
  screen()._OnBallSelect(t->CreateObject("11"));
  t.Frames(1);
  EXPECT_EQ(Balance(), 10000);
  EXPECT_EQ(t->sceneName(), "Ball Selection");
}

TEST_F(BallSelectionScreen, ArrowsAtTheEndsOfTheBallsAreDimmedAndPassedBy) {
  Start();
  // Returns whether the arrow can be pressed, and also checks that it is faded exactly when it
  // cannot.
  auto live = [&](const char* arrow) {
    SceneObject& o = t.Object(arrow);
    bool interactable = o.GetComponent<Button>()->interactable;
    EXPECT_EQ(o.GetComponent<UiElement>()->color.a < 1, !interactable) << arrow << ": dimmed exactly when spent";
    return interactable;
  };
  struct Case {
    int ball;
    bool left, right;
  };
  // Keep the rows in rising order: the loop below only pages right, so a smaller `ball` after a
  // larger one would be checked at the wrong position. `ball` is the counter, so 10 is the
  // eleventh ball.
  for (Case c : {Case{0, false, true}, Case{1, true, true}, Case{9, true, true}, Case{10, true, false}}) {
    while (screen().counterLevel < c.ball) screen().onRight();
    EXPECT_EQ(live("Left"), c.left) << c.ball;
    EXPECT_EQ(live("Right"), c.right) << c.ball;
  }
  while (screen().counterLevel > 0) screen().onLeft();
  EXPECT_FALSE(live("Left"));
  EXPECT_TRUE(live("Right"));
}

TEST_F(BallSelectionScreen, BackGoesToModeSelection) {
  Start();
  // The button slides in from the top, so the tap waits until it has settled.
  t.RunFor(0.5f);
  t.Tap("Back");
  EXPECT_EQ(t->sceneName(), "Mode Selection");
}

}  // namespace
}  // namespace rollmaze
