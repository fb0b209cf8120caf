// Keys reaching buttons: the back key and focus loss press the topmost button marked for them
// that is on show, and ButtonFocus moves a focus over the focusable ones and presses it.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/ButtonFocus.h"
#include "platform/Probes.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

// A screen's Back, a panel with its own close button over it, three buttons in a row, and the
// focus with its highlight, drawn last.
constexpr const char* kScreen = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "label": "back"}]},
  {"name": "B", "components": [{"type": "Probe", "label": "close"}]},
  {"name": "C", "components": [{"type": "Probe", "label": "left"}]},
  {"name": "D", "components": [{"type": "Probe", "label": "middle"}]},
  {"name": "E", "components": [{"type": "Probe", "label": "right"}]},
  {"name": "Back", "position": [100, 1800, 0], "components": [
    {"type": "UiElement", "size": [120, 120]},
    {"type": "Button", "target": "A", "method": "Ping", "backKey": true, "focusable": false}]},
  {"name": "Row", "children": [
    {"name": "Left", "position": [200, 900, 0], "components": [
      {"type": "UiElement", "size": [150, 100]}, {"type": "Button", "target": "C", "method": "Ping"}]},
    {"name": "Middle", "position": [540, 900, 0], "components": [
      {"type": "UiElement", "size": [150, 100]}, {"type": "Button", "target": "D", "method": "Ping", "focusLoss": true}]},
    {"name": "Right", "position": [880, 950, 0], "components": [
      {"type": "UiElement", "size": [150, 100]}, {"type": "Button", "target": "E", "method": "Ping"}]}]},
  {"name": "Panel", "active": false, "position": [540, 960, 0], "components": [
    {"type": "UiAnimator", "from": "Bottom", "duration": 0.2}], "children": [
    {"name": "Close", "position": [540, 500, 0], "components": [
      {"type": "UiElement", "size": [300, 100]},
      {"type": "Button", "target": "B", "method": "Ping", "backKey": true, "focusable": false}]}]},
  {"name": "Focus", "components": [{"type": "ButtonFocus", "highlight": "Focus/Highlight", "first": ["Row/Middle"]}],
   "children": [{"name": "Highlight", "active": false, "components": [{"type": "UiElement"}]}]}]})";

class ButtonKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    Journal().clear();
    UiAnimator::automaticAnimations = false;
    t.AddScene("S", kScreen);
    t.Load("S");
    t.Frames(1);
  }
  void TearDown() override { UiAnimator::automaticAnimations = true; }
  int Pings(const std::string& label) { return int(std::count(Journal().begin(), Journal().end(), label + ".ping")); }
  void Key(GameKey key) {
    t->keys().SetKey(key, 0, true);
    t.Frames(1);
    t->keys().SetKey(key, 0, false);
    t.Frames(1);
  }
  void Back() {
    t->input().PressBack();
    t.Frames(1);
  }
  SceneObject& Highlight() { return t.Object("Focus/Highlight"); }
  TestGame t;
};

TEST_F(ButtonKeys, BackPressesTheTopmostMarkedButtonOnShow) {
  Back();
  EXPECT_EQ(Pings("back"), 1);
  t.Object("Panel").GetComponent<UiAnimator>()->MoveIn(AnimationScope::Self);
  Back();  // the panel's close button, over the screen's Back, even while it slides in
  EXPECT_EQ(Pings("close"), 1);
  EXPECT_EQ(Pings("back"), 1);
  t.Object("Panel").GetComponent<UiAnimator>()->MoveOut(AnimationScope::Self);
  Back();  // a panel sliding out (still active) no longer takes it
  EXPECT_EQ(Pings("close"), 1);
  EXPECT_EQ(Pings("back"), 2);
}

TEST_F(ButtonKeys, FocusLossPressesTheButtonMarkedForIt) {
  t->keys().LoseFocus();
  t.Frames(1);
  EXPECT_EQ(Pings("middle"), 1);
  t.Frames(2);
  EXPECT_EQ(Pings("middle"), 1);
}

TEST_F(ButtonKeys, TheFirstKeyShowsTheFocusThenKeysMoveAndPressIt) {
  EXPECT_FALSE(Highlight().activeSelf());
  Key(GameKey::Press);  // shows the focus on the first choice, presses nothing
  EXPECT_TRUE(Highlight().activeSelf());
  EXPECT_EQ(Highlight().position().x, 540);
  EXPECT_EQ(Pings("left") + Pings("middle") + Pings("right"), 0);
  Key(GameKey::Right);
  EXPECT_EQ(Highlight().position().x, 880);
  Key(GameKey::Right);  // nothing further right: it stays
  EXPECT_EQ(Highlight().position().x, 880);
  Key(GameKey::Left);
  Key(GameKey::Left);
  EXPECT_EQ(Highlight().position().x, 200);
  Key(GameKey::Up);  // Right is higher, but far more aside than above; Back is not focusable
  EXPECT_EQ(Highlight().position().x, 200);
  Key(GameKey::Press);
  EXPECT_EQ(Pings("left"), 1);
  EXPECT_GT(Highlight().GetComponent<UiElement>()->size.x, 150);
}

TEST_F(ButtonKeys, ATouchHidesTheFocusAndAVanishedButtonHandsItToTheNearest) {
  Key(GameKey::Down);
  Key(GameKey::Right);
  t.Object("Row/Right").SetActive(false);
  t.Frames(1);
  EXPECT_TRUE(Highlight().activeSelf());
  EXPECT_EQ(Highlight().position().x, 540);  // the nearest to where the focus was
  t->input().SetTouch({10, 10}, TouchPhase::Began);
  t.Frames(1);
  EXPECT_FALSE(Highlight().activeSelf());
  t->input().SetTouch({10, 10}, TouchPhase::Ended);
  t.Frames(1);
  Key(GameKey::Right);  // after a touch, the first key shows the focus again and moves nothing
  EXPECT_TRUE(Highlight().activeSelf());
  EXPECT_EQ(Highlight().position().x, 540);
  Key(GameKey::Press);
  EXPECT_EQ(Pings("middle"), 1);
}

}  // namespace
}  // namespace rollmaze
