// A windowed run (needs a display; CI starts Xvfb): frames are drawn into a real window and the
// run ends after --frames.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using Window = AppTest;

TEST_F(Window, DrawsFramesAndQuitsAfterFrames) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  WriteFile(path("script.txt"), "10 tap Kick\n20 screenshot " + path("window.png").string() + "\n");
  ProcessResult r = RunRollmaze({"--scene", "Demo", "--frames", "30", "--seed", "1", "--data-dir",
                                 path("data").string(), "--script", path("script.txt").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 1u) << r.out;  // the kick
  Picture shot = ReadPng(path("window.png"));
  EXPECT_GT(shot.width, 0);
  EXPECT_GT(shot.DistinctColours(), 200u);
  Picture::Pixel button = shot.At(shot.width * 200 / 540, shot.height - shot.height * 125 / 960);
  EXPECT_TRUE(button.r > 200 && button.b < 110) << button.r << "," << button.g << "," << button.b;
}

}  // namespace
}  // namespace rollmaze
