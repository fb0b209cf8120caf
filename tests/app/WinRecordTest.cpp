// What a win leaves behind, played through `rollmaze`: the stars on the win panel, the best stars
// and time kept per level and mode, and stored counters that stay at the largest value.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

const std::vector<std::string> kRun = {"--fixed-dt", "0.0166667", "--size", "90x160"};
constexpr const char* kLargest = "2147483647";

// The same script with every frame number multiplied: the finger moves `factor` times slower.
std::string Slowed(const std::string& script, int factor) {
  std::istringstream in(script);
  std::string line, out;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int frame = 0;
    std::string rest;
    fields >> frame;
    std::getline(fields, rest);
    out += std::to_string(frame * factor) + rest + "\n";
  }
  return out;
}

class WinRecord : public AppTest {
 protected:
  // Plays level 1 in `mode` with `drag` and returns the stars shown on the win panel.
  int PlayLevelOne(const std::string& mode, const std::string& drag, int panelFrame) {
    Store("Mode Selection", mode);
    Store("LevelID", "0");
    std::string dump = path("won.json").string();
    std::string at = std::to_string(panelFrame);
    ProcessResult r = PlayScript("GamePlay", drag + at + " state " + dump + "\n" + at + " quit\n", kRun);
    EXPECT_EQ(r.status, 0) << r.err;
    nlohmann::json state = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    int stars = 0;
    if (state.is_discarded()) return -1;
    for (const auto& o : state["objects"]) {
      std::string p = o.value("path", "");
      if (p == "Canvas/WinPanel") {
        EXPECT_TRUE(o.value("activeInHierarchy", false)) << "won";
      }
      if (p.rfind("Canvas/WinPanel/Box/WinStar", 0) == 0 && p.find("Empty") == std::string::npos)
        stars += o.value("activeInHierarchy", false) ? 1 : 0;
    }
    return stars;
  }
};

TEST_F(WinRecord, StarsAndTheBestTimeAreKeptPerLevelAndMode) {
  // The drag takes every coin of level 1 in 11.8 s and beats its par of 32.1 s.
  EXPECT_EQ(PlayLevelOne("1", LevelDrag(1, 0), 820), 3);
  EXPECT_EQ(Stored("BestStarsStandard1"), "3");
  std::string best = Stored("BestTimeStandard1");
  EXPECT_GT(std::stoi(best), 10000);
  EXPECT_LT(std::stoi(best), 32100);

  // Three times as slow: past the par, so two stars; the bests stay.
  EXPECT_EQ(PlayLevelOne("1", Slowed(LevelDrag(1, 0), 3), 2220), 2);
  EXPECT_EQ(Stored("BestStarsStandard1"), "3");
  EXPECT_EQ(Stored("BestTimeStandard1"), best);

  // The timed mode keeps its own.
  EXPECT_EQ(PlayLevelOne("2", Slowed(LevelDrag(1, 0), 3), 2220), 2);
  EXPECT_EQ(Stored("BestStarsTime1"), "2");
  EXPECT_GT(std::stoi(Stored("BestTimeTime1")), std::stoi(best));
  EXPECT_EQ(Stored("BestStarsStandard1"), "3");
  EXPECT_EQ(Stored("BestStarsEnemy1"), "missing");
}

TEST_F(WinRecord, ARunEndedRightAfterTheFinishKeepsTheUnlockAndTheStars) {
  // The drag reaches the finish at frame 703; the win panel would open a second later.
  // Classic and timed: level 1's plain drag passes its patrol only by the enemy mode's waits.
  for (const char* mode : {"1", "2"}) {
    Store("Mode Selection", mode);
    Store("LevelID", "0");
    std::string dump = path("decided.json").string();
    ProcessResult r = PlayScript("GamePlay", LevelDrag(1, 0) + "710 state " + dump + "\n710 quit\n", kRun);
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json state = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << mode;
    for (const auto& o : state["objects"]) {
      if (o.value("path", "") == "Canvas/WinPanel") {
        EXPECT_FALSE(o.value("activeInHierarchy", true)) << mode;
      }
    }
  }
  EXPECT_EQ(Stored("UnlockedLevelStandard"), "1");
  EXPECT_EQ(Stored("BestStarsStandard1"), "3");
  EXPECT_EQ(Stored("UnlockedLevelTime"), "1");
  EXPECT_NE(Stored("BestTimeTime1"), "missing");
  // The panel's own work waits for it: no video-ad count yet.
  EXPECT_EQ(Stored("Ads"), "missing");
}

TEST_F(WinRecord, CountersAtTheLargestValueStayThere) {
  for (const char* key : {"Totel Amount", "Ads", "RatePanel"}) Store(key, kLargest);
  Store("Mode Selection", "1");
  Store("LevelID", "0");
  ProcessResult r = PlayScript("GamePlay", LevelDrag(1, 0) + "830 tap Next\n840 quit\n", kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  // Three coins, a win and the next button each raised one of them.
  for (const char* key : {"Totel Amount", "Ads", "RatePanel"}) EXPECT_EQ(Stored(key), kLargest) << key;
  EXPECT_EQ(Stored("UnlockedLevelStandard"), "1");
}

}  // namespace
}  // namespace rollmaze
