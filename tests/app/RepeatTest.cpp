// Repeatable runs: the same script with --fixed-dt and --seed gives the same log, dumps and
// pictures; another seed gives other random numbers. Every shipped scene runs headless.

#include <gtest/gtest.h>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using Repeat = AppTest;

struct Outputs {
  ProcessResult run;
  std::string early, late, picture;
};

TEST_F(Repeat, SameScriptAndSeedGiveTheSameRun) {
  auto once = [&](const std::string& seed) {
    std::string script = ReadFile(std::filesystem::path(ROLLMAZE_APP_TESTS_DIR) / "demo_finish.script");
    script += "580 tap Kick\n590 tap Kick\n";
    std::filesystem::remove_all(path("data"));
    script += "200 state " + path("early.json").string() + "\n600 tap Kick\n610 state " + path("late.json").string() +
              "\n610 screenshot " + path("late.png").string() + "\n610 quit\n";
    ProcessResult r = PlayScript("Demo", InFrameOrder(script), {"--fixed-dt", "0.02", "--seed", seed});
    return Outputs{r, ReadFile(path("early.json")), ReadFile(path("late.json")), ReadFile(path("late.png"))};
  };
  Outputs a = once("7"), b = once("7"), other = once("8");
  ASSERT_EQ(a.run.status, 0) << a.run.err;
  EXPECT_EQ(Lines(a.run.out).size(), 8u) << a.run.out;  // four coins, the finish, three kicks
  EXPECT_EQ(a.run.out, b.run.out);
  EXPECT_FALSE(a.early.empty());
  EXPECT_EQ(a.early, b.early);
  EXPECT_EQ(a.late, b.late);
  EXPECT_EQ(a.picture, b.picture);
  EXPECT_NE(a.run.out, other.run.out) << "the kicks follow the seed";
}

TEST_F(Repeat, EveryShippedSceneRunsHeadless) {
  size_t scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    ++scenes;
    std::string name = entry.path().stem().string();
    ProcessResult r = Play(name, {"--frames", "120", "--seed", "1"});
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
  }
  EXPECT_GT(scenes, 0u);
}

}  // namespace
}  // namespace rollmaze
