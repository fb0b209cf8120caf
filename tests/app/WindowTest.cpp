// A windowed run (needs a display; CI starts Xvfb): frames are drawn into a real window and the
// run ends after --frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

TEST_F(Window, RemembersItsSizeBetweenRunsUnlessSizeIsGiven) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  std::vector<std::string> run{"--scene", "MainMenu", "--frames", "5", "--data-dir", path("data").string()};
  auto withSize = run;
  withSize.insert(withSize.end(), {"--size", "400x700"});
  ASSERT_EQ(RunRollmaze(withSize).status, 0);
  std::string first = ReadFile(path("data") / "window.json");
  EXPECT_NE(first.find("\"width\":400"), std::string::npos) << first;
  EXPECT_NE(first.find("\"height\":700"), std::string::npos) << first;
  // The next run without --size opens at the remembered size (and leaves it as it was).
  ASSERT_EQ(RunRollmaze(run).status, 0);
  EXPECT_EQ(ReadFile(path("data") / "window.json"), first);
  // A size that fits no display is not used; the run goes on at the default size.
  WriteFile(path("data") / "window.json", R"({"x":0,"y":0,"width":16000,"height":16000,"fullScreen":false})");
  ProcessResult r = RunRollmaze(run);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("fits no display"), std::string::npos) << r.err;
  EXPECT_NE(ReadFile(path("data") / "window.json").find("\"width\":540"), std::string::npos);
}

}  // namespace
}  // namespace rollmaze
