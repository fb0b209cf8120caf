// The shipped game played with the back key, the keyboard, a gamepad and the window's focus, as a
// player without a pointer would: through `rollmaze` scripts, checked in state dumps and the store.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RollmazeProcess.h"
#include "play/KeySteering.h"

namespace rollmaze {
namespace {

constexpr const char* kFrameTime = "0.0166667";

class Keys : public AppTest {
 protected:
  // A small screen: the long runs spend their time drawing.
  ProcessResult Run(const std::string& scene, const std::string& script) {
    return PlayScript(scene, script, {"--fixed-dt", kFrameTime, "--seed", "1", "--size", "180x320"});
  }
};

// A straight stretch of level 1's generated drag (through every coin to the finish), in world units.
struct Stretch {
  std::string direction;  // "left", "right", "up" or "down"
  double length;
};

// The drag's corners: the finger moves along one axis between them.
std::vector<Stretch> LevelOneStretches() {
  std::vector<Stretch> out;
  double x = 0, y = 0;
  bool first = true;
  for (const std::string& line : Lines(LevelDrag(1, 0))) {
    std::istringstream fields(line);
    int frame = 0;
    std::string command, phase;
    double nx = 0, ny = 0;
    fields >> frame >> command >> phase >> nx >> ny;
    double dx = nx - x, dy = ny - y;
    std::string direction = std::abs(dx) > std::abs(dy) ? (dx > 0 ? "right" : "left") : (dy > 0 ? "up" : "down");
    double step = std::abs(dx) + std::abs(dy);
    if (!first && step > 0) {
      if (out.empty() || out.back().direction != direction) out.push_back({direction, 0});
      out.back().length += step;
    }
    first = false;
    x = nx;
    y = ny;
  }
  return out;
}

struct Steering {
  const char* name;
  // The lines that start and stop steering in one direction.
  std::string (*down)(const std::string& direction);
  std::string (*up)(const std::string& direction);
};

std::string KeyName(const std::string& d) {
  return d == "left" ? "Left" : d == "right" ? "Right" : d == "up" ? "Up" : "Down";
}

bool Across(const std::string& d) { return d == "left" || d == "right"; }

// The stick's y is down-positive, as SDL reports it.
const Steering kSteerings[] = {
    {"keys", [](const std::string& d) { return "key down " + KeyName(d); },
     [](const std::string& d) { return "key up " + KeyName(d); }},
    {"pad stick",
     [](const std::string& d) {
       return std::string(Across(d) ? "pad axis leftx " : "pad axis lefty ") +
              (d == "left" || d == "up" ? "-1" : "1");
     },
     [](const std::string& d) { return std::string(Across(d) ? "pad axis leftx 0" : "pad axis lefty 0"); }},
};

// Script lines steering through level 1 stretch by stretch from `frame` on, which they move past
// their last line. A key held t seconds rolls the ball about kCellsPerSecond * t cells, which are
// world units on level 1 (the ease-out makes up for the ease-in), so each key is held for its
// stretch's length, then let go until the ball stands.
constexpr int kStopFrames = 30;

std::string SteerThroughLevelOne(const Steering& steering, int& frame) {
  std::string script;
  for (const Stretch& s : LevelOneStretches()) {
    script += std::to_string(frame) + " " + steering.down(s.direction) + "\n";
    frame += int(std::lround(s.length / KeySteering::kCellsPerSecond * 60));
    script += std::to_string(frame) + " " + steering.up(s.direction) + "\n";
    frame += kStopFrames;
  }
  return script;
}

TEST_F(Keys, LevelOneIsWonWithKeysAloneAndWithThePadAlone) {
  for (const Steering& s : kSteerings) {
    SCOPED_TRACE(s.name);
    std::filesystem::remove_all(path("data"));
    Store("Mode Selection", "1");
    Store("LevelID", "0");
    int frame = 10;
    std::string script = SteerThroughLevelOne(s, frame);
    ProcessResult r = Run("GamePlay", script + Dump(frame + 90, "won") + std::to_string(frame + 90) + " quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json won = ReadDump("won");
    EXPECT_TRUE(Shown(won, "Canvas/WinPanel"));
    EXPECT_EQ(Stored("UnlockedLevelStandard"), "1");
  }
}

TEST_F(Keys, LevelOneEarnsAllThreeStarsWithTheKeysSwitchedCornerToCorner) {
  // No let-go between stretches: the ball keeps its pace through every turn, so a key held until
  // the ball reaches each corner (its cells at kCellsPerSecond, after the first ease-in) and then
  // the next one wins every coin well under par.
  Store("Mode Selection", "1");
  Store("LevelID", "0");
  constexpr int kStart = 10;
  const double lag = 1 / KeySteering::kResponse;
  std::string script, held;
  double cells = 0;
  for (const Stretch& s : LevelOneStretches()) {
    int frame = held.empty() ? kStart : kStart + int(std::lround((cells / KeySteering::kCellsPerSecond + lag) * 60));
    if (!held.empty()) script += std::to_string(frame) + " key up " + KeyName(held) + "\n";
    script += std::to_string(frame) + " key down " + KeyName(s.direction) + "\n";
    held = s.direction;
    cells += s.length;
  }
  int end = kStart + int(std::lround((cells / KeySteering::kCellsPerSecond + lag + 0.3) * 60));
  script += std::to_string(end) + " key up " + KeyName(held) + "\n";
  ProcessResult r = Run("GamePlay", script + Dump(end + 90, "won") + std::to_string(end + 90) + " quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shown(ReadDump("won"), "Canvas/WinPanel"));
  EXPECT_EQ(Stored("BestStarsStandard1"), "3");
  EXPECT_LT(std::stoi(Stored("BestTimeStandard1")), 14700) << "par";
}

TEST_F(Keys, BackLeavesEachMenuForTheOneBeforeIt) {
  struct Case {
    const char* scene;
    const char* after;
  };
  const Case cases[] = {
      {"Mode Selection", "MainMenu"}, {"Ball Selection", "Mode Selection"}, {"Level Selection", "Mode Selection"}};
  Store("Mode Selection", "1");
  for (const Case& c : cases) {
    ProcessResult r = Run(c.scene, "60 back\n" + Dump(62, "after") + "62 quit\n");
    ASSERT_EQ(r.status, 0) << c.scene << r.err;
    EXPECT_EQ(ReadDump("after").value("scene", ""), c.after) << c.scene;
  }
}

TEST_F(Keys, TapsWhereBackSitsWalkBackToTheMainMenuAndStopThere) {
  // Back's corner of the 1080x1920 canvas (105, 1815) on a 180x320 screen, y up.
  const std::string tap = " touch began 17 302\n";
  const std::string lift = " touch ended 17 302\n";
  std::string script;
  for (int frame : {60, 120, 180}) script += std::to_string(frame) + tap + std::to_string(frame + 2) + lift;
  Store("Mode Selection", "1");
  ProcessResult r = Run("Level Selection", script + Dump(240, "after") + "240 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json after = ReadDump("after");
  EXPECT_EQ(after.value("scene", ""), "MainMenu");
  EXPECT_TRUE(Shown(after, "Main"));
  EXPECT_FALSE(Shown(after, "ExitPanel"));
  EXPECT_EQ(r.err.find("interstitial"), std::string::npos) << r.err;
}

TEST_F(Keys, BackOnTheMainMenuAsksToExitAndClosesItsPanels) {
  // Exit asks for an interstitial; the next back closes that ad, as on a phone.
  ProcessResult r = Run("MainMenu", "60 back\n" + Dump(61, "asked") + "70 back\n90 back\n" + Dump(91, "main") +
                                        "120 tap Setting\n130 back\n" + Dump(131, "settingsClosed") + "131 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ad closed: interstitial"), std::string::npos) << r.err;
  nlohmann::json asked = ReadDump("asked"), main = ReadDump("main"), closed = ReadDump("settingsClosed");
  EXPECT_TRUE(Shown(asked, "ExitPanel"));
  EXPECT_FALSE(Shown(asked, "Main"));
  EXPECT_TRUE(Shown(main, "Main"));
  EXPECT_TRUE(Shown(closed, "Main"));
  EXPECT_EQ(main.value("scene", ""), "MainMenu");
}

TEST_F(Keys, BackPausesALevelAndResumesItAndFocusLossPausesIt) {
  Store("Mode Selection", "3");
  ProcessResult r = Run("GamePlay", "30 back\n" + Dump(60, "paused") + "61 back\n" + Dump(90, "resumed") +
                                        "100 focus lost\n" + Dump(130, "unfocused") + "131 focus gained\n" +
                                        Dump(150, "refocused") + "150 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json paused = ReadDump("paused"), resumed = ReadDump("resumed");
  nlohmann::json unfocused = ReadDump("unfocused"), refocused = ReadDump("refocused");
  EXPECT_TRUE(Shown(paused, "Canvas/PausePanel"));
  EXPECT_LT(paused.value("timeScale", 1.0), 0.001);
  EXPECT_EQ(resumed.value("timeScale", 0.0), 1.0);
  EXPECT_TRUE(Shown(resumed, "Canvas/TopBar/Pause"));
  for (const nlohmann::json* dump : {&unfocused, &refocused}) {
    EXPECT_LT(dump->value("timeScale", 1.0), 0.001);
    EXPECT_FALSE(Shown(*dump, "Canvas/TopBar/Pause"));
    EXPECT_EQ(Object(*dump, "Canvas/PausePanel").value("scale", nlohmann::json::array()),
              (nlohmann::json{1.0, 1.0, 1.0}));
  }
}

TEST_F(Keys, BackOnTheWinAndFailPanelsGoesToTheLevelsAndOnTheRatingPromptSaysLater) {
  // The rating prompt first (DragPlayer asks at "RatePanel" 5), then the win panel behind it.
  Store("Mode Selection", "1");
  Store("LevelID", "0");
  Store("RatePanel", "5");
  int frame = 10;
  std::string script = SteerThroughLevelOne(kSteerings[0], frame);
  script += Dump(frame + 60, "prompt") + std::to_string(frame + 61) + " back\n" + Dump(frame + 140, "won") +
            std::to_string(frame + 141) + " back\n" + Dump(frame + 143, "left") + std::to_string(frame + 143) + " quit\n";
  ProcessResult r = Run("GamePlay", script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shown(ReadDump("prompt"), "Canvas/RatePanel"));
  nlohmann::json won = ReadDump("won");
  EXPECT_FALSE(Shown(won, "Canvas/RatePanel"));
  EXPECT_TRUE(Shown(won, "Canvas/WinPanel"));
  EXPECT_EQ(ReadDump("left").value("scene", ""), "Level Selection");

  // The timed mode's countdown runs out (100 s, in quarter-second frames) and opens the fail panel.
  Store("Mode Selection", "2");
  r = PlayScript("GamePlay", Dump(420, "failed") + "421 back\n" + Dump(423, "leftFail") + "423 quit\n",
                 {"--fixed-dt", "0.25", "--seed", "1", "--size", "180x320"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shown(ReadDump("failed"), "Canvas/FailPanel"));
  EXPECT_EQ(ReadDump("leftFail").value("scene", ""), "Level Selection");
}

TEST_F(Keys, EnterPressesTheFocusedButtonOnEveryMenuScreen) {
  // The first key shows the focus, on the screen's main button (on Level Selection the level to
  // play next); Return presses it.
  std::string script;
  const char* dumps[] = {"menu", "modes", "balls", "levels"};
  for (int i = 0; i < 4; ++i) {
    int at = 60 + i * 80;
    script += std::to_string(at) + " key down Down\n" + std::to_string(at + 1) + " key up Down\n" +
              Dump(at + 2, dumps[i]) + std::to_string(at + 3) + " key down Return\n" + std::to_string(at + 4) +
              " key up Return\n";
  }
  ProcessResult r = Run("MainMenu", script + Dump(400, "play") + "400 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  struct Expect {
    const char* dump;
    const char* scene;
    const char* focused;
  };
  const Expect expected[] = {{"menu", "MainMenu", "Main/Play"},
                             {"modes", "Mode Selection", "Cards/Classic/Content/ClassicMode"},
                             {"balls", "Ball Selection", "Cards/Ball1/1"},
                             {"levels", "Level Selection", "Pages/Page1/1"}};
  for (const Expect& e : expected) {
    nlohmann::json dump = ReadDump(e.dump);
    EXPECT_EQ(dump.value("scene", ""), e.scene);
    // The highlight lies over the focused button, a little larger.
    nlohmann::json highlight = Object(dump, "Focus/Highlight"), button = Object(dump, e.focused);
    EXPECT_TRUE(highlight.value("activeInHierarchy", false)) << e.dump;
    EXPECT_EQ(highlight["position"], button["position"]) << e.dump;
    EXPECT_GT(highlight["screenRect"][2].get<double>(), button["screenRect"][2].get<double>()) << e.dump;
  }
  EXPECT_EQ(ReadDump("play").value("scene", ""), "GamePlay");
}

TEST_F(Keys, DirectionKeysMoveTheFocusToTheNearestButtonThatWayAndSpacePressesIt) {
  ProcessResult r = Run("MainMenu", "60 key down Down\n61 key up Down\n62 key down S\n63 key up S\n" +
                                        Dump(64, "down") + "65 key down Right\n66 key up Right\n" + Dump(67, "right") +
                                        "68 key down Left\n69 key up Left\n70 key down Space\n71 key up Space\n" +
                                        Dump(72, "pressed") + "72 quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto focusedAt = [&](const std::string& dump) { return Object(ReadDump(dump), "Focus/Highlight")["position"]; };
  nlohmann::json before = ReadDump("down");
  EXPECT_EQ(focusedAt("down"), Object(before, "Main/Sound/Mute")["position"]);
  EXPECT_EQ(focusedAt("right"), Object(before, "Main/MoreGames")["position"]);
  // Space pressed the sound switch, and the focus stays on it in its other state.
  nlohmann::json pressed = ReadDump("pressed");
  EXPECT_TRUE(Shown(pressed, "Main/Sound/UnMute"));
  EXPECT_EQ(focusedAt("pressed"), Object(pressed, "Main/Sound/UnMute")["position"]);
}

}  // namespace
}  // namespace rollmaze
