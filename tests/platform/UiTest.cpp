// Buttons, the canvas fit, the camera, UI animations and audio sources on the headless platform.

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Probes.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    // The journal is shared by the tests, so entries left by an earlier one would be added to the
    // "h.ping" counts below.
    Journal().clear();
  }
  TestGame t;
};

// Two overlapping buttons and an image on top of both; the image catches nothing.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Handler", "components": [{"type": "Probe", "label": "h"}]},
  {"name": "Canvas", "children": [
    {"name": "Under", "position": [540, 960, 0], "components": [
      {"type": "UiElement", "size": [400, 200]},
      {"type": "Button", "target": "Handler", "method": "Ping"}]},
    {"name": "Over", "position": [540, 960, 0], "components": [
      {"type": "UiElement", "size": [200, 100]},
      {"type": "Button", "target": "Handler", "component": "Probe", "method": "Ping"}]},
    {"name": "Picture", "position": [540, 960, 0], "components": [{"type": "UiElement", "size": [800, 800]}]}]}]})";

TEST_F(Ui, TapPressesTopmostButtonOnceWhenTouchEnds) {
  t.AddScene("S", kButtons);
  t.Load("S");
  t.Frames(1);
  // Canvas (540, 960) at half scale, the centre of all three elements. Both buttons lie under the
  // point and the later sibling, Over, is the topmost; Picture is above them but has no Button, so
  // it does not stop the touch.
  t->input().SetTouch({270, 480}, TouchPhase::Began);  // screen centre of a 540x960 screen
  t.Frames(1);
  EXPECT_TRUE(Journal().empty() || Journal().back() != "h.ping");
  t->input().SetTouch({270, 480}, TouchPhase::Ended);
  t.Frames(3);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h.ping"), 1);
}

TEST_F(Ui, InactiveDisabledOrShrunkButtonsLetTheOneBelowCatchTheTap) {
  t.AddScene("S", kButtons);
  t.Load("S");
  t.Frames(1);
  // Scaled to nothing, Over is still active and enabled but has no area to be hit, so Under is the
  // topmost at the shared centre.
  t.Object("Canvas/Over").SetLocalScale({0, 0, 1});
  EXPECT_EQ(Button::TopmostAt(t.game(), {270, 480}), t.Object("Canvas/Under").GetComponent<Button>());
  t.Object("Canvas/Over").SetActive(false);
  t.Tap("Canvas/Under");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h.ping"), 1);
  t.Object("Canvas/Under").GetComponent<Button>()->SetEnabled(false);
  t.Tap("Canvas/Under");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h.ping"), 1);
}

TEST_F(Ui, TouchThatEndsOutsideTheButtonPressesNothing) {
  t.AddScene("S", kButtons);
  t.Load("S");
  t->input().SetTouch({270, 480}, TouchPhase::Began);
  t.Frames(1);
  // On the canvas this is (20, 20), outside Under's 340 to 740 by 860 to 1060. The touch began on
  // the buttons, so the place of the end decides as well.
  t->input().SetTouch({10, 10}, TouchPhase::Ended);
  t.Frames(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h.ping"), 0);
}

TEST(CanvasFit, KeepsAspectAndCentres) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 offset;
  };
  for (const Case& c : {Case{{540, 960}, 0.5f, {0, 0}}, Case{{1080, 1080}, 0.5625f, {236.25f, 0}},
                        Case{{540, 1200}, 0.5f, {0, 120}}}) {
    // The scale is the smaller of width / 1080 and height / 1920, and the offset is half of what
    // is left over: 1080 x 1080 gives 0.5625, a canvas 607.5 wide and (1080 - 607.5) / 2 = 236.25
    // at each side.
    CanvasFit fit = CanvasFit::For(c.screen);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_FLOAT_EQ(fit.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(fit.offset.y, c.offset.y);
  }
}

// A bar at the canvas's top, a centred card, a bottom button with a loose caption beside it, a
// panel's dim as tall as the canvas, and a centred card that starts sliding in from above.
constexpr const char* kLayout = R"({"objects": [{"name": "Canvas", "children": [
  {"name": "Bar", "position": [540, 1846, 0], "components": [{"type": "UiElement", "size": [1080, 148]}],
   "children": [{"name": "Knob", "position": [462, 0, 0], "components": [{"type": "UiElement", "size": [112, 112]}]}]},
  {"name": "Card", "position": [540, 960, 0], "components": [{"type": "UiElement", "size": [760, 960]}]},
  {"name": "Low", "position": [540, 200, 0], "children": [
    {"name": "Go", "components": [{"type": "UiElement", "size": [300, 130]}]},
    {"name": "Caption", "position": [0, -100, 0], "components": [{"type": "TextLabel"}]}]},
  {"name": "Dim", "position": [540, 960, 0], "components": [{"type": "UiElement", "size": [1080, 1920]}]},
  {"name": "Slider", "position": [540, 960, 0], "components": [
    {"type": "UiElement", "size": [600, 600]}, {"type": "UiAnimator", "from": "Top", "distance": 1000}]}]}]})";

TEST_F(Ui, TallScreensPutTheLayoutAtTheirEdgesAndOthersFitIt) {
  t.AddScene("S", kLayout);
  t.Load("S");
  auto rect = [&](const char* path, Vec2 screen) {
    return t.Object(path).GetComponent<UiElement>()->GetScreenRectOn(screen);
  };
  struct Case {
    Vec2 screen;
    float shift;  // how far up the top's group moves, and the bottom's down
  };
  // 9:16 and wider screens keep the fitted canvas; a 19.5:9 screen has 210 rows to spare each side.
  for (const Case& c : {Case{{1080, 1920}, 0}, Case{{1440, 1920}, 0}, Case{{1080, 2340}, 210}}) {
    SCOPED_TRACE(c.screen.y);
    CanvasFit fit = CanvasFit::For(c.screen);
    auto plain = [&](float canvasY) { return fit.ToScreen({0, canvasY}).y; };
    // A rect's y is its bottom edge, with y growing upwards: the bar's is 1846 - 148 / 2 = 1772,
    // the knob's 1846 - 56 = 1790, the card's 960 - 480 = 480, Go's 200 - 65 = 135. The knob moves
    // with its bar.
    EXPECT_FLOAT_EQ(rect("Canvas/Bar", c.screen).y, plain(1772) + c.shift);
    EXPECT_FLOAT_EQ(rect("Canvas/Bar/Knob", c.screen).y, plain(1790) + c.shift);
    EXPECT_FLOAT_EQ(rect("Canvas/Card", c.screen).y, plain(480));
    EXPECT_FLOAT_EQ(rect("Canvas/Low/Go", c.screen).y, plain(135) - c.shift);
    // The caption has no UiElement and so no rect; its canvas point, 200 - 100 = 100, must move
    // down with the button beside it.
    EXPECT_FLOAT_EQ(CanvasPointOnScreen(t.Object("Canvas/Low/Caption"), {540, 100}, c.screen).y, plain(100) - c.shift);
    // Still up where the bar is, the slider keeps the place of its rest rather than jump on the way.
    float sliding = t.Object("Canvas/Slider").position().y;
    // No frame has run since Load, so the slider is still near its start at 960 + 1000 = 1960. Its
    // height alone would put it in the top's group; its rest at 960 keeps it out.
    EXPECT_GT(sliding, 1700);
    EXPECT_FLOAT_EQ(rect("Canvas/Slider", c.screen).y, plain(sliding - 300));
    ScreenRect dim = rect("Canvas/Dim", c.screen);
    // On 1080 x 2340 the fitted canvas starts at 210, so the dim's bottom lands at 0 and its
    // height becomes 1920 + 2 * 210 = 2340, the whole screen.
    EXPECT_FLOAT_EQ(dim.y, plain(0) - c.shift);
    EXPECT_FLOAT_EQ(dim.h, 1920 * fit.scale + 2 * c.shift);
  }
  EXPECT_FLOAT_EQ(rect("Canvas/Bar", {1080, 2340}).y + rect("Canvas/Bar", {1080, 2340}).h, 2340);
}

TEST_F(Ui, CameraMapsScreenToWorldAndBack) {
  t.AddScene("S", R"({"objects": [{"name": "Main Camera", "position": [2, 3, -10],
    "components": [{"type": "Camera", "orthographicSize": 8}]}]})");
  t.Load("S");
  Camera* camera = t->mainCamera();
  ASSERT_NE(camera, nullptr);
  Vec3 centre = camera->ScreenToWorldPoint({270, 480, 10});
  EXPECT_FLOAT_EQ(centre.x, 2);
  EXPECT_FLOAT_EQ(centre.y, 3);
  EXPECT_FLOAT_EQ(centre.z, 0);
  Vec3 top = camera->ScreenToWorldPoint({270, 960, 10});
  EXPECT_FLOAT_EQ(top.y, 11);  // half the height is the orthographic size
  // 960 pixels over 16 units are 60 a unit, so (5, -1) shows at x = 270 + 3 * 60 = 450 and y = 480
  // - 4 * 60 = 240. The result goes straight back in, so its z has to serve as the depth for the
  // return.
  Vec3 back = camera->WorldToScreenPoint({5, -1, 0});
  Vec3 again = camera->ScreenToWorldPoint(back);
  EXPECT_NEAR(again.x, 5, 1e-4);
  EXPECT_NEAR(again.y, -1, 1e-4);
}

constexpr const char* kPanel = R"({"objects": [{"name": "Canvas", "children": [
  {"name": "Panel", "position": [540, 960, 0], "components": [
     {"type": "UiElement", "size": [600, 600]}, {"type": "UiAnimator", "from": "Top", "distance": 1000, "duration": 0.5}],
   "children": [{"name": "Star", "position": [0, 100, 0], "components": [
     {"type": "UiElement"}, {"type": "UiAnimator", "from": "Scale", "duration": 0.5}]}]}]}]})";

TEST_F(Ui, AnimationsRunInUnscaledTimeWhilePaused) {
  // The flag is static and outlives the test: off, it keeps Load from starting the move by itself,
  // and the last line puts it back on. Use EXPECT rather than ASSERT in between, as a failed
  // ASSERT returns before that line.
  UiAnimator::automaticAnimations = false;
  t.AddScene("S", kPanel);
  t.Load("S");
  auto* panel = t.Object("Canvas/Panel").GetComponent<UiAnimator>();
  ResetUiAnimations(&t.Object("Canvas/Panel"));
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel").position().y, 1960);
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel/Star").localScale().x, 0);
  // This stands for the pause. In scaled time 0.25 s would be 2.5e-8 s and the panel would not
  // visibly move.
  t->SetTimeScale(1e-7f);
  panel->MoveIn(AnimationScope::SelfAndChildren);
  t.RunFor(0.25f);
  float halfway = t.Object("Canvas/Panel").position().y;
  EXPECT_LT(halfway, 1960);
  EXPECT_GT(halfway, 960);
  t.RunFor(0.3f);
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel").position().y, 960);
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel/Star").localScale().x, 1);
  // Scope Self leaves the children where they are.
  panel->MoveOut(AnimationScope::Self);
  t.RunFor(0.6f);
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel").position().y, 1960);
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel/Star").localScale().x, 1);
  UiAnimator::automaticAnimations = true;
}

TEST_F(Ui, AutomaticAnimationMovesElementsInWhenShown) {
  UiAnimator::automaticAnimations = true;
  t.AddScene("S", kPanel);
  t.Load("S");
  // Already at its start before the first frame, so the panel is not shown at its rest and then
  // pulled away.
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel").position().y, 1960);
  t.RunFor(0.6f);
  EXPECT_FLOAT_EQ(t.Object("Canvas/Panel").position().y, 960);
}

TEST_F(Ui, AudioSourceFollowsItsEnabledFlag) {
  t.AddScene("S", R"({"objects": [{"name": "Music", "components": [
    {"type": "AudioSource", "clip": "music_game", "loop": true}]}]})");
  t.Load("S");
  auto* source = t.Object("Music").GetComponent<AudioSource>();
  // Loading alone starts the clip. ASSERT, because entry 0 is read next.
  ASSERT_EQ(t.audio.played.size(), 1u);
  EXPECT_TRUE(t.audio.played[0].loop);
  source->SetEnabled(false);
  EXPECT_TRUE(t.audio.played[0].stopped);
  source->PlayOneShot({"coin"});
  EXPECT_EQ(t.audio.played.size(), 1u);  // a switched-off source is silent
  source->SetEnabled(true);
  source->PlayOneShot({"coin"});
  // The last entry is looked at rather than the count, so it does not matter whether switching on
  // started the music again.
  EXPECT_EQ(t.audio.played.back().clip, "coin");
}

}  // namespace
}  // namespace rollmaze
