// A window draws the play scene as the headless target does (its renderer may blend a shade
// apart): the cached world, background included, shows on a batching renderer too.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using Window = AppTest;

TEST_F(Window, DrawsThePlaySceneAsTheHeadlessReferenceShowsIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  std::string data = path("data").string();
  ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", data, "set", "Mode Selection", "3"}).status, 0);
  ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", data, "set", "LevelID", "7"}).status, 0);
  WriteFile(path("script.txt"), "120 screenshot " + path("window.png").string() + "\n120 quit\n");
  ProcessResult r = RunRollmaze({"--scene", "GamePlay", "--fixed-dt", "0.0166667", "--seed", "1", "--ads", "nofill",
                                 "--network", "off", "--data-dir", data, "--script", path("script.txt").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  Picture shot = ReadPng(path("window.png"));
  Picture reference = ReadPng(std::filesystem::path(ROLLMAZE_REFERENCES_DIR) / "GamePlay_mode3_f120.png");
  ASSERT_EQ(shot.rgba.size(), reference.rgba.size());
  size_t apart = 0;
  for (size_t i = 0; i < shot.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(shot.rgba[i + c]) - int(reference.rgba[i + c])) > 32) {
        ++apart;
        break;
      }
  EXPECT_LT(apart, shot.rgba.size() / 4 / 100) << "pixels far from the reference";
}

}  // namespace
}  // namespace rollmaze
