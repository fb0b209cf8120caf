// The goals of a level in sight, through `rollmaze`: the level's coins and the clock in play, the
// win panel's time, par, best and what each star stands for, the fail panel's reason, and the
// ending panel after a mode's last level.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

constexpr const char* kFrameTime = "0.0166667";
// Level 1's drag ends before this frame, and its win panel is open by then.
constexpr int kLevelOneWon = 798;

// "PAR 14.7": the par as the clock and the win panel show it, to a tenth.
std::string ParText(double par) {
  char text[32];
  std::snprintf(text, sizeof text, "PAR %.1f", par);
  return text;
}

class Goals : public AppTest {
 protected:
  std::string Text(const nlohmann::json& dump, const std::string& objectPath) {
    return Object(dump, objectPath).value("text", "");
  }
  // The seconds of a "TIME 12.4" or "BEST 12.4" label.
  double Seconds(const nlohmann::json& dump, const std::string& objectPath) {
    std::string text = Text(dump, objectPath);
    size_t space = text.find(' ');
    return space == std::string::npos ? -1 : std::stod(text.substr(space + 1));
  }
};

TEST_F(Goals, PlayShowsTheLevelsCoinsAndTheClockWithItsPar) {
  Store("Mode Selection", "1");
  std::string script = Dump(60, "start") + LevelDrag(1, 0) + Dump(kLevelOneWon, "won") + std::to_string(kLevelOneWon) + " quit\n";
  ProcessResult r = PlayScript("GamePlay", InFrameOrder(script), {"--fixed-dt", kFrameTime});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json start = ReadDump("start"), won = ReadDump("won");
  EXPECT_EQ(Text(start, "Canvas/TopBar/LevelCoins/Count"), "0 / 3");
  EXPECT_TRUE(Shown(start, "Canvas/TopBar/ClockPanel"));
  EXPECT_FALSE(Shown(start, "Canvas/TopBar/TimePanel"));
  EXPECT_EQ(Text(start, "Canvas/TopBar/ClockPanel/Par"), ParText(LevelPar(1)));
  EXPECT_NEAR(std::stod(Text(start, "Canvas/TopBar/ClockPanel/Clock")), 1.0, 0.15) << "a second in";
  EXPECT_EQ(Text(won, "Canvas/TopBar/LevelCoins/Count"), "3 / 3");
  // The clock stopped at the finish: it reads the win panel's time.
  EXPECT_EQ("TIME " + Text(won, "Canvas/TopBar/ClockPanel/Clock"), Text(won, "Canvas/WinPanel/Box/RunTime"));
}

TEST_F(Goals, TheTimedModeShowsItsCountdownInPlaceOfTheClock) {
  Store("Mode Selection", "2");
  ProcessResult r = PlayScript("GamePlay", Dump(60, "start") + "60 quit\n", {"--fixed-dt", kFrameTime});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json start = ReadDump("start");
  EXPECT_TRUE(Shown(start, "Canvas/TopBar/TimePanel"));
  EXPECT_FALSE(Shown(start, "Canvas/TopBar/ClockPanel"));
  EXPECT_EQ(Text(start, "Canvas/TopBar/LevelCoins/Count"), "0 / 3");
}

TEST_F(Goals, TheWinPanelNamesEachStarAndKeepsTheBestTime) {
  Store("Mode Selection", "1");
  std::string quick = LevelDrag(1, 0) + Dump(kLevelOneWon, "quick") + std::to_string(kLevelOneWon) + " quit\n";
  ASSERT_EQ(PlayScript("GamePlay", quick, {"--fixed-dt", kFrameTime}).status, 0);
  // A wait of the par before the same drag: every coin, but over par.
  const double par = LevelPar(1);
  const int wait = static_cast<int>(par * 60) + 60;
  std::string slow = LevelDrag(1, wait) + Dump(kLevelOneWon + wait, "slow") + std::to_string(kLevelOneWon + wait) + " quit\n";
  ASSERT_EQ(PlayScript("GamePlay", slow, {"--fixed-dt", kFrameTime}).status, 0);

  nlohmann::json first = ReadDump("quick"), second = ReadDump("slow");
  const std::string box = "Canvas/WinPanel/Box/";
  struct Case {
    const char* dump;
    const char* states[3];
    bool shown[3];
  };
  for (const Case& c : {Case{"quick", {"EARNED", "EARNED", "EARNED"}, {true, true, true}},
                        Case{"slow", {"EARNED", "EARNED", "MISSED"}, {true, true, false}}}) {
    nlohmann::json dump = std::string(c.dump) == "quick" ? first : second;
    EXPECT_EQ(Text(dump, box + "Par"), ParText(par)) << c.dump;
    const char* names[] = {"FINISH", "ALL COINS", "UNDER PAR"};
    for (int i = 0; i < 3; ++i) {
      std::string n = std::to_string(i + 1);
      EXPECT_EQ(Text(dump, box + "StarName" + n), names[i]) << c.dump << " star " << n;
      EXPECT_EQ(Text(dump, box + "StarState" + n), c.states[i]) << c.dump << " star " << n;
      EXPECT_EQ(Shown(dump, box + "WinStar" + n), c.shown[i]) << c.dump << " star " << n;
    }
  }
  double quickTime = Seconds(first, box + "RunTime"), slowTime = Seconds(second, box + "RunTime");
  EXPECT_LE(quickTime, par);
  EXPECT_GT(slowTime, par);
  EXPECT_DOUBLE_EQ(Seconds(first, box + "Best"), quickTime);
  EXPECT_DOUBLE_EQ(Seconds(second, box + "Best"), quickTime) << "the slower run keeps the best";
  EXPECT_EQ(Stored("BestStarsStandard1"), "3");
}

TEST_F(Goals, TheFailPanelSaysTheTimeIsUp) {
  // Level 22 of the timed mode counts down a minute.
  Store("Mode Selection", "2");
  Store("LevelID", "21");
  ProcessResult r = PlayScript("GamePlay", Dump(3700, "failed") + "3700 quit\n", {"--fixed-dt", kFrameTime});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json failed = ReadDump("failed");
  EXPECT_TRUE(Shown(failed, "Canvas/FailPanel"));
  EXPECT_EQ(Text(failed, "Canvas/FailPanel/Box/Reason"), "TIME IS UP");
}

TEST_F(Goals, AfterTheLastLevelNextOpensTheEndingWithTheModesStars) {
  Store("Mode Selection", "1");
  Store("LevelID", "119");
  Store("UnlockedLevelStandard", "119");
  Store("BestStarsStandard1", "3");
  Store("BestStarsStandard2", "2");
  Store("BestStarsStandard3", "9");  // out of range: counts as none
  std::string drag = LevelDrag(120, 0);
  int last = std::stoi(drag.substr(drag.rfind('\n', drag.size() - 2) + 1));
  std::string script = drag + Dump(last + 90, "won") + std::to_string(last + 100) + " tap Next\n" +
                       Dump(last + 160, "ending") + std::to_string(last + 160) + " quit\n";
  ProcessResult r = PlayScript("GamePlay", script, {"--fixed-dt", kFrameTime});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(Shown(ReadDump("won"), "Canvas/WinPanel"));
  nlohmann::json ending = ReadDump("ending");
  EXPECT_EQ(ending.value("scene", ""), "GamePlay");
  EXPECT_TRUE(Shown(ending, "Canvas/EndPanel"));
  EXPECT_FALSE(Shown(ending, "Canvas/WinPanel"));
  int won = std::stoi(Stored("BestStarsStandard120"));
  EXPECT_EQ(Object(ending, "Canvas/EndPanel/Box/Stars").value("text", ""), std::to_string(5 + won) + " / 360");
  EXPECT_EQ(Object(ending, "Canvas/EndPanel/Box/Mode").value("text", ""), "CLASSIC MODE");
  EXPECT_EQ(Stored("LevelID"), "119") << "no level after the last";
}

TEST_F(Goals, LevelSelectionOpensOnTheNextLevelsPageMarkedAndFocused) {
  Store("Mode Selection", "1");
  Store("UnlockedLevelStandard", "44");
  Store("BestTimeStandard41", "15300");
  // The first key shows the focus on level 45; Up moves it to level 41, won before.
  std::string script = Dump(60, "opened") + "70 key down Down\n71 key up Down\n" + Dump(72, "focused") +
                       "80 key down Up\n81 key up Up\n" + Dump(82, "won") + "90 key down Down\n91 key up Down\n" +
                       "92 key down Return\n93 key up Return\n" + Dump(100, "play") + "100 quit\n";
  ProcessResult r = PlayScript("Level Selection", script, {"--ads", "nofill"});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json opened = ReadDump("opened"), focused = ReadDump("focused"), won = ReadDump("won");
  EXPECT_TRUE(Shown(opened, "Pages/Page3"));
  EXPECT_FALSE(Shown(opened, "Pages/Page1"));
  EXPECT_TRUE(Shown(opened, "Pages/Page3/45/Marker"));
  EXPECT_FALSE(Shown(opened, "BestStrip"));
  EXPECT_EQ(Object(focused, "Focus/Highlight")["position"], Object(focused, "Pages/Page3/45")["position"]);
  EXPECT_TRUE(Shown(won, "BestStrip"));
  EXPECT_EQ(Text(won, "BestStrip/Text"), "LEVEL 41   BEST 15.3");
  nlohmann::json play = ReadDump("play");
  EXPECT_EQ(play.value("scene", ""), "GamePlay");
  EXPECT_TRUE(Shown(play, "Level45"));
}

}  // namespace
}  // namespace rollmaze
