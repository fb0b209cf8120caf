// How a level ends, played through `rollmaze` as a player would: the first of win and fail
// decides it; a full-screen ad stops the game while it covers the screen; a drag under the pause
// panel never moves the ball. A small screen keeps the long runs quick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

const std::vector<std::string> kRun = {"--fixed-dt", "0.0166667", "--size", "90x160"};

class LevelEnd : public AppTest {
 protected:
  std::string Dump(int frame, const std::string& name) {
    return std::to_string(frame) + " state " + path(name + ".json").string() + "\n";
  }
  // The dumped object at `objectPath`; a null JSON (and a test failure) when it is not there.
  nlohmann::json Object(const std::string& dump, const std::string& objectPath) {
    nlohmann::json state = nlohmann::json::parse(ReadFile(path(dump + ".json")), nullptr, false);
    if (!state.is_discarded())
      for (const auto& o : state["objects"])
        if (o.value("path", "") == objectPath) return o;
    ADD_FAILURE() << objectPath << " is not in " << dump;
    return nullptr;
  }
  bool Shown(const std::string& dump, const std::string& objectPath) {
    return Object(dump, objectPath).value("activeInHierarchy", false);
  }
  nlohmann::json Position(const std::string& dump, const std::string& objectPath) {
    return Object(dump, objectPath).value("position", nlohmann::json());
  }
  static int Count(const std::string& out, const std::string& line) {
    auto lines = Lines(out);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(LevelEnd, AfterAnEnemysTouchTheFinishCountsForNothing) {
  // Level 2's drag, which keeps to no window, started 80 frames late runs into a patrol (started
  // 20 to 140 frames late it does), then goes on to the finish.
  Store("Mode Selection", "3");
  Store("LevelID", "1");
  Store("UnlockedLevelEnemy", "1");
  ProcessResult r = PlayScript("GamePlay", LevelDrag(2, 80) + Dump(930, "end") + "930 quit\n", kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.out, "Fail"), 1) << r.out;
  EXPECT_EQ(Count(r.out, "Open"), 1) << r.out;
  EXPECT_EQ(Count(r.out, "0"), 0) << "the finish was reached: " << r.out;
  EXPECT_TRUE(Shown("end", "Canvas/FailPanel"));
  EXPECT_EQ(Object("end", "Canvas/FailPanel/Box/Reason").value("text", ""), "CAUGHT BY AN ENEMY");
  EXPECT_FALSE(Shown("end", "Canvas/WinPanel"));
  EXPECT_EQ(Stored("UnlockedLevelEnemy"), "1");
  EXPECT_EQ(Stored("Ads"), "missing");
  EXPECT_NE(Position("end", "Ball"), Position("end", "Level2/Finish"));
}

TEST_F(LevelEnd, AWonTimedLevelStopsItsCountdown) {
  // Level 1 counts down from 1:40; the drag wins it in about 12 s, and the run goes on past 0:00.
  Store("Mode Selection", "2");
  Store("LevelID", "0");
  ProcessResult r = PlayScript("GamePlay", LevelDrag(1, 0) + Dump(900, "won") + Dump(6600, "later") + "6600 quit\n",
                               kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shown("later", "Canvas/WinPanel"));
  EXPECT_FALSE(Shown("later", "Canvas/FailPanel"));
  EXPECT_EQ(Count(r.out, "Time"), 0) << r.out;
  EXPECT_EQ(Count(r.out, "Open"), 0) << r.out;
  std::string shown = Object("won", "Canvas/TopBar/TimePanel/Time").value("text", "");
  EXPECT_NE(shown, "0:00");
  EXPECT_EQ(Object("later", "Canvas/TopBar/TimePanel/Time").value("text", ""), shown);
  EXPECT_EQ(Stored("UnlockedLevelTime"), "1");
}

TEST_F(LevelEnd, AnInterstitialLeftOpenStopsTheGameUntilItCloses) {
  // Choosing level 3 of the enemy mode shows an interstitial; it stays for 20 s of run time, while
  // the level's patrol would sweep its corridor back and forth many times.
  Store("Mode Selection", "3");
  Store("UnlockedLevelEnemy", "2");
  std::string script = "90 tap 3\n" + Dump(100, "covered") + Dump(1299, "stillCovered") + "1300 ad-close\n" +
                       Dump(1300, "closed") + Dump(1420, "playing") + "1420 quit\n";
  ProcessResult r = PlayScript("Level Selection", script, kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.err.find("ad shown: interstitial"), std::string::npos) << r.err;
  const char* patrol = "Level3/Enemies/Patrol1";
  for (const char* object : {"Ball", patrol})
    EXPECT_EQ(Position("covered", object), Position("stillCovered", object)) << object;
  EXPECT_EQ(Position("closed", "Ball"), Position("covered", "Ball"));
  // The patrol walks in its own frame hook, so the closing frame moves it one frame's step (2 cells
  // a second), not the 20 s that were covered.
  nlohmann::json from = Position("covered", patrol), to = Position("closed", patrol);
  EXPECT_LT(std::hypot(to[0].get<double>() - from[0].get<double>(), to[1].get<double>() - from[1].get<double>()),
            2.0 / 60 + 0.001);
  EXPECT_FALSE(Shown("closed", "Canvas/FailPanel"));
  EXPECT_EQ(Count(r.out, "Fail"), 0) << r.out;
  // Closed, the game goes on.
  EXPECT_NE(Position("playing", patrol), Position("closed", patrol));
}

TEST_F(LevelEnd, ADragBegunUnderThePausePanelNeverMovesTheBall) {
  // Level 1's ball starts at (-3, -6.6) with open corridor to its right.
  Store("Mode Selection", "1");
  Store("LevelID", "0");
  std::string script = "30 tap Pause\n60 touchw began -3 -6.6\n";
  for (int i = 1; i <= 20; ++i) script += std::to_string(60 + i) + " touchw moved " + std::to_string(-3 + 0.1 * i) + " -6.6\n";
  script += "100 tap Resume\n";
  // The finger, still down, goes on moving after Resume without a new beginning.
  for (int i = 1; i <= 20; ++i) script += std::to_string(110 + i) + " touchw moved " + std::to_string(-1 + 0.1 * i) + " -6.6\n";
  script += "131 touchw ended 1 -6.6\n" + Dump(200, "resumed") + "200 quit\n";
  ProcessResult r = PlayScript("GamePlay", script, kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shown("resumed", "Canvas/TopBar/Pause")) << "resumed";
  EXPECT_EQ(Position("resumed", "Ball"), Position("resumed", "Level1/Start"));
}

TEST_F(LevelEnd, PauseIsRefusedOnceTheLevelIsWon) {
  // Just after the finish (the win panel comes a second later) and under the win panel.
  for (int pauseAt : {712, 800}) {
    SCOPED_TRACE(pauseAt);
    std::filesystem::remove_all(path("data"));
    Store("Mode Selection", "1");
    Store("LevelID", "0");
    std::string script = LevelDrag(1, 0) + std::to_string(pauseAt) + " tap Pause\n" + Dump(840, "won") + "840 quit\n";
    ProcessResult r = PlayScript("GamePlay", script, kRun);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Shown("won", "Canvas/WinPanel"));
    EXPECT_FALSE(Shown("won", "Canvas/PausePanel"));
    EXPECT_EQ(Stored("UnlockedLevelStandard"), "1");
  }
}

}  // namespace
}  // namespace rollmaze
