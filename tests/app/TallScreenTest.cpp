// A phone screen taller than 9:16 (360 x 780) through `rollmaze`: the world and
// its backdrop fill it, the top bar sits at its top edge, and taps and world
// touches land where things are drawn.

#include <gtest/gtest.h>

#include <string>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

constexpr int kWidth = 360, kHeight = 780;
// Passed to PlayScript as extra options. The size has to agree with kWidth and kHeight, which the
// checks below compute with, and the fixed step puts frame 90 at 1.5 s on any machine.
const std::vector<std::string> kTall = {"--fixed-dt", "0.0166667", "--size",
                                        "360x780"};

bool Dark(Picture::Pixel p) { return p.r < 30 && p.g < 30 && p.b < 40; }

// Rows that are mostly black: what bars would leave.
std::vector<int> DarkRows(const Picture &shot) {
  // Row numbers rather than a count, so a failed comparison with the empty list prints where the
  // bars are.
  std::vector<int> rows;
  for (int y = 0; y < shot.height; ++y) {
    int dark = 0;
    for (int x = 0; x < shot.width; ++x)
      dark += Dark(shot.At(x, y));
    // Strictly more than half: at 360 wide a row counts from 181 dark pixels, so dark details in
    // the scene don't pass for a bar.
    if (dark * 2 > shot.width)
      rows.push_back(y);
  }
  return rows;
}

class TallScreen : public AppTest {
protected:
  // Has to follow AppTest::SetUp. LevelID counts from 0, so "0" is the level that LevelDrag(1, 0)
  // plays.
  void SetUp() override {
    AppTest::SetUp();
    Store("Mode Selection", "1");
    Store("LevelID", "0");
  }
};

TEST_F(TallScreen, LevelAndMenusFillTheScreenWithTheTopBarAtItsEdge) {
  for (const char *scene : {"GamePlay", "MainMenu", "Level Selection"}) {
    SCOPED_TRACE(scene);
    ProcessResult r = PlayScript(scene,
                                 "90 screenshot " + path("tall.png").string() +
                                     "\n" + Dump(90, "tall") + "90 quit\n",
                                 kTall);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture shot = ReadPng(path("tall.png"));
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_EQ(DarkRows(shot), std::vector<int>{});
  }
  ProcessResult r =
      PlayScript("GamePlay", Dump(90, "level") + "90 quit\n", kTall);
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json level = ReadDump("level");
  // Top edge of an object in pixels, with y growing upwards: rect[1] is the bottom edge and
  // rect[3] the height. Without a four-number rect it gives 0, which the checks near kHeight
  // reject.
  auto top = [&](const std::string &objectPath) {
    nlohmann::json rect = Object(level, objectPath)["screenRect"];
    return rect.size() == 4 ? rect[1].get<float>() + rect[3].get<float>()
                            : 0.0f;
  };
  EXPECT_NEAR(top("Canvas/TopBar"), kHeight, 0.5f);
  EXPECT_LE(top("Canvas/TopBar/Pause"), kHeight);
  // Also catches a missing rect, since the 0 from top() would pass the upper bound alone.
  EXPECT_GT(top("Canvas/TopBar/Pause"), kHeight - 30);
  nlohmann::json dim = Object(level, "Canvas/PausePanel/Dim")["screenRect"];
  ASSERT_EQ(dim.size(), 4u);
  EXPECT_NEAR(dim[1].get<float>(), 0, 0.5f);
  EXPECT_NEAR(dim[3].get<float>(), kHeight, 0.5f);
}

TEST_F(TallScreen, PauseButtonAtTheTopEdgePausesWhereItIsDrawn) {
  // The Pause button's centre on this screen, as drawn: x from the canvas, y 74
  // canvas units below the screen's top at a scale of a third.
  float x = 1002.0f / 3, y = kHeight - 74.0f / 3;
  // About (334, 755.33), measured from the bottom of the screen like screenRect.
  std::string at = std::to_string(x) + " " + std::to_string(y);
  std::string script = "60 touch began " + at + "\n61 touch ended " + at +
                       "\n" + Dump(100, "paused") + "100 quit\n";
  ProcessResult r = PlayScript("GamePlay", script, kTall);
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json paused = ReadDump("paused");
  EXPECT_TRUE(Shown(paused, "Canvas/PausePanel"));
  // The default of 1.0 makes a dump without timeScale fail.
  EXPECT_LT(paused.value("timeScale", 1.0), 0.001);
}

TEST_F(TallScreen, LevelOneDraggedInWorldPointsIsWon) {
  ProcessResult r = PlayScript(
      "GamePlay", LevelDrag(1, 0) + Dump(798, "won") + "798 quit\n", kTall);
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json won = ReadDump("won");
  EXPECT_TRUE(Shown(won, "Canvas/WinPanel"));
  EXPECT_FALSE(Shown(won, "Canvas/FailPanel"));
}

TEST_F(TallScreen, TopBarStopsShortOfTheNotchButNeverInsideItsCanvasPlace) {
  // 360 x 780 leaves 70 spare pixels above the 9:16 canvas; 360 x 640 none.
  struct Case {
    const char *size, *insets;
    float height, topBarTop;
  };
  // The bar drops by the first inset, but by no more than the 70 spare pixels: 40 gives 780 - 40 =
  // 740, while 100 would give 680 and stops at 710. At 360x640 nothing is spare, so 40 changes
  // nothing. The second inset, 30, leaves the top alone.
  for (const Case &c : {Case{"360x780", "0,0", 780, 780}, Case{"360x780", "40,30", 780, 740},
                        Case{"360x780", "100,0", 780, 710}, Case{"360x640", "40,0", 640, 640}}) {
    SCOPED_TRACE(std::string(c.size) + " insets " + c.insets);
    ProcessResult r = PlayScript("GamePlay", Dump(30, "inset") + "30 quit\n",
                                 {"--fixed-dt", "0.0166667", "--size", c.size, "--safe-insets", c.insets});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json rect = Object(ReadDump("inset"), "Canvas/TopBar")["screenRect"];
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>(), c.topBarTop, 0.5f);
    // No tolerance here, unlike the line above: the bar may not pass the screen's top by even a
    // fraction of a pixel.
    EXPECT_LE(rect[1].get<float>() + rect[3].get<float>(), c.height);
  }
}

TEST_F(TallScreen, PauseBelowTheNotchPausesWhereItIsDrawn) {
  // The inset of 40 fits in the spare 70, so the button moves down by all of it, from 755.33 to
  // 715.33.
  float x = 1002.0f / 3, y = kHeight - 40 - 74.0f / 3;
  std::string at = std::to_string(x) + " " + std::to_string(y);
  std::string script = "60 touch began " + at + "\n61 touch ended " + at + "\n" + Dump(100, "paused") + "100 quit\n";
  std::vector<std::string> options = kTall;
  options.insert(options.end(), {"--safe-insets", "40,0"});
  ProcessResult r = PlayScript("GamePlay", script, options);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shown(ReadDump("paused"), "Canvas/PausePanel"));
}

} // namespace
} // namespace rollmaze
