// A windowed run (needs a display; CI starts Xvfb): frames are drawn into a real window and the
// run ends after --frames.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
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

TEST_F(Window, FilesThatCouldBlockOrCloseTheWindowArePassedOver) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  const std::filesystem::path content = LinkedContent();
  std::filesystem::remove(content / "sprites" / "ball_03.png");
  WritePng(content / "sprites" / "ball_03.png", 2048, 2048);  // the icon
  std::filesystem::remove(content / "sounds" / "music_menu.ogg");
  ASSERT_EQ(mkfifo((content / "sounds" / "music_menu.ogg").c_str(), 0600), 0);
  std::filesystem::create_directories(path("data"));
  ASSERT_EQ(mkfifo((path("data") / "window.json").c_str(), 0600), 0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // the music is opened only where sound can play
  ProcessResult r = RunRollmaze({"--scene", "MainMenu", "--frames", "10", "--data-dir", path("data").string(),
                                 "--content", content.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("window.json: the remembered window is damaged and is ignored (not a regular file)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("sounds/music_menu.ogg: not a regular file"), std::string::npos) << r.err;
}

// The file is written as the game writes it: a place taken comes back unchanged. The places are
// for a screen of 1080 x 1920, as .ci/run starts Xvfb.
TEST_F(Window, ARememberedPlaceMostlyOffTheDisplayIsNotTaken) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  const std::pair<std::string, bool> cases[] = {
      {R"({"fullScreen":false,"height":700,"width":400,"x":100,"y":200})", true},
      {R"({"fullScreen":false,"height":700,"width":400,"x":900,"y":200})", false},  // the corner on it, the rest off
      {R"({"fullScreen":false,"height":700,"width":400,"x":-300,"y":200})", false},
      {R"({"fullScreen":false,"height":700,"width":400,"x":100,"y":-450})", false},
  };
  std::filesystem::create_directories(path("data"));
  for (const auto& [remembered, taken] : cases) {
    SCOPED_TRACE(remembered);
    WriteFile(path("data") / "window.json", remembered);
    ProcessResult r = RunRollmaze({"--scene", "MainMenu", "--frames", "5", "--data-dir", path("data").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string left = ReadFile(path("data") / "window.json");
    EXPECT_NE(left.find("\"width\":400,"), std::string::npos) << left;
    EXPECT_EQ(left == remembered + "\n", taken) << left;
  }
}

}  // namespace
}  // namespace rollmaze
