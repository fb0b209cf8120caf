// The shipped game played through `rollmaze` by script, as a player would: level 1 dragged to its
// win panel, and the whole way from the main menu through mode, ball and level into play, the win,
// the next level and back to the main menu, checked through the stored values and state dumps.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

constexpr const char* kFrameTime = "0.0166667";

class Journey : public AppTest {
 protected:
  std::string Dump(int frame, const std::string& name) {
    return std::to_string(frame) + " state " + path(name + ".json").string() + "\n";
  }
  struct Seen {
    std::string scene;
    std::set<std::string> active;  // paths of the objects active in the hierarchy
  };
  Seen Read(const std::string& name) {
    nlohmann::json dump = nlohmann::json::parse(ReadFile(path(name + ".json")), nullptr, false);
    if (dump.is_discarded()) {
      ADD_FAILURE() << name << ".json is not a state dump";
      return {};
    }
    Seen seen{dump.value("scene", ""), {}};
    for (const auto& o : dump["objects"])
      if (o.value("activeInHierarchy", false)) seen.active.insert(o.value("path", ""));
    return seen;
  }
};

TEST_F(Journey, LevelOneDraggedToTheFinishOpensTheWinPanel) {
  Store("Mode Selection", "1");
  Store("LevelID", "0");
  ProcessResult r = PlayScript("GamePlay", LevelDrag(1, 0) + Dump(798, "won") + "798 quit\n", {"--fixed-dt", kFrameTime});
  ASSERT_EQ(r.status, 0) << r.err;
  Seen won = Read("won");
  EXPECT_TRUE(won.active.count("Canvas/WinPanel"));
  EXPECT_FALSE(won.active.count("Canvas/FailPanel"));
  EXPECT_EQ(Stored("Ads"), "1");
  EXPECT_EQ(Stored("UnlockedLevelStandard"), "1");
}

TEST_F(Journey, FromTheMainMenuThroughALevelAndBack) {
  // Each scene is given a second to bring its elements in before its button is tapped.
  std::string script = "60 tap Play\n" + Dump(120, "modes") + "130 tap ClassicMode\n" + Dump(190, "balls") +
                       "200 tap 1\n" + Dump(260, "levels") + "270 tap 1\n" + Dump(274, "level1") +
                       "275 ad-close\n" + LevelDrag(1, 280) + Dump(1080, "won") + "1085 tap Next\n" +
                       Dump(1150, "levelsAgain") + "1160 tap Next\n" + Dump(1220, "level2") + "1225 tap Pause\n" +
                       Dump(1285, "paused") + "1290 tap MainMenu\n" + Dump(1350, "menu") + "1350 quit\n";
  ProcessResult r = PlayScript("MainMenu", script, {"--fixed-dt", kFrameTime, "--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.err;

  const std::map<std::string, std::string> sceneAt{
      {"modes", "Mode Selection"}, {"balls", "Ball Selection"}, {"levels", "Level Selection"},
      {"level1", "GamePlay"},      {"won", "GamePlay"},         {"levelsAgain", "Level Selection"},
      {"level2", "GamePlay"},      {"paused", "GamePlay"},      {"menu", "MainMenu"}};
  for (const auto& [dump, scene] : sceneAt) EXPECT_EQ(Read(dump).scene, scene) << dump;
  EXPECT_TRUE(Read("level1").active.count("Level1"));
  EXPECT_TRUE(Read("won").active.count("Canvas/WinPanel"));
  EXPECT_TRUE(Read("level2").active.count("Level2"));
  EXPECT_FALSE(Read("level2").active.count("Level1"));
  EXPECT_TRUE(Read("paused").active.count("Canvas/PausePanel"));

  EXPECT_EQ(Stored("Mode Selection"), "1");
  EXPECT_EQ(Stored("BallNumber"), "0");
  EXPECT_EQ(Stored("UnlockedLevelStandard"), "1");
  EXPECT_EQ(Stored("LevelID"), "1");
  EXPECT_EQ(Stored("Ads"), "1");
  // The level button's interstitial was shown and closed by the script.
  EXPECT_NE(r.err.find("ad shown: interstitial"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ad closed: interstitial"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace rollmaze
