// Headless screenshots: the off-screen frame shows the scene as a window would, with the canvas
// fitted and centred and bars at the sides of a wider screen.

#include <gtest/gtest.h>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using Screenshot = AppTest;

bool Orange(Picture::Pixel p) { return p.r > 200 && p.g > 90 && p.g < 200 && p.b < 110; }
bool Dark(Picture::Pixel p) { return p.r < 30 && p.g < 30 && p.b < 40; }

TEST_F(Screenshot, HeadlessPngShowsTheScene) {
  ProcessResult r = PlayScript("Demo", "2 screenshot " + path("shot.png").string() + "\n2 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Picture shot = ReadPng(path("shot.png"));
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  EXPECT_GT(shot.DistinctColours(), 200u);  // sprites, text and gradients, not a blank fill
  EXPECT_TRUE(Orange(shot.At(200, 960 - 125))) << "the Kick button";
  Picture::Pixel wall = shot.At(270, 960 - int(480 + 5.6 * 60));  // the top wall, world y 5.6
  EXPECT_GT(wall.r + wall.g + wall.b, 3 * 220) << "a white wall";
  bool titleText = false;
  for (int x = 130; x < 410 && !titleText; ++x) {
    Picture::Pixel p = shot.At(x, 960 - 910);
    titleText = p.r > 245 && p.g > 245 && p.b > 245;
  }
  EXPECT_TRUE(titleText) << "the white title";
}

TEST_F(Screenshot, CanvasIsFittedAndCentredWithBars) {
  // 900x960 is wider than the canvas: it is 540 pixels wide in the middle, bars on both sides.
  ProcessResult r =
      PlayScript("Demo", "1 screenshot " + path("wide.png").string() + "\n1 quit\n", {"--size", "900x960"});
  ASSERT_EQ(r.status, 0) << r.err;
  Picture shot = ReadPng(path("wide.png"));
  ASSERT_EQ(shot.width, 900);
  EXPECT_TRUE(Dark(shot.At(20, 480)));
  EXPECT_TRUE(Dark(shot.At(880, 480)));
  EXPECT_FALSE(Dark(shot.At(450, 480)));
  EXPECT_TRUE(Orange(shot.At(180 + 200, 960 - 125))) << "the Kick button, moved with the canvas";
}

TEST_F(Screenshot, DevelopmentViewDrawsDebugLines) {
  std::string script = "0 touchw began 3 -3\n5 screenshot " + path("shot.png").string() + "\n5 quit\n";
  ASSERT_EQ(PlayScript("Demo", script, {"--debug-draw"}).status, 0);
  Picture debug = ReadPng(path("shot.png"));
  ASSERT_EQ(PlayScript("Demo", script).status, 0);
  Picture plain = ReadPng(path("shot.png"));
  ASSERT_EQ(debug.rgba.size(), plain.rgba.size());
  // The pull line runs from the ball to the finger in yellow; without the view it is not drawn.
  size_t yellowDebug = 0, yellowPlain = 0;
  for (int y = 0; y < debug.height; ++y)
    for (int x = 0; x < debug.width; ++x) {
      auto yellow = [](Picture::Pixel p) { return p.r > 230 && p.g > 210 && p.b < 40; };
      yellowDebug += yellow(debug.At(x, y));
      yellowPlain += yellow(plain.At(x, y));
    }
  EXPECT_GT(yellowDebug, yellowPlain + 100);
}

TEST_F(Screenshot, UnwritableFileFailsWithStatusOneNamingIt) {
  ProcessResult r = PlayScript("Demo", "1 screenshot " + path("no/such/dir/shot.png").string() + "\n2 quit\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no/such/dir/shot.png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace rollmaze
