// Levels with holes and portals played through `rollmaze --level`: a hole takes the ball back to
// the start in the timed mode and restarts the level in the classic mode, and the level is still
// won the way round; portals carry a ball steered by keys or dragged by a finger to the finish;
// each kind of bad "holes" or "portals" entry is a content error naming the file and the field.

#include <gtest/gtest.h>

#include <string>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

// A hole on the top corridor between the start and the finish; the way round is the bottom row.
// On the 9-column board a cell is one unit and the level's centre sits at (0, -0.6).
constexpr const char* kHoleLevel = R"({"format": 1, "look": 3,
  "grid": ["#########",
           "#S.....F#",
           "#.#####.#",
           "#.......#",
           "#########"],
  "holes": [[4, 1]]})";

// The top corridor is cut by a wall; a portal pair joins its two halves.
constexpr const char* kPortalLevel = R"({"format": 1, "look": 5,
  "grid": ["###########",
           "#S..#....F#",
           "#.###.###.#",
           "#.........#",
           "###########"],
  "portals": [{"from": [3, 1], "to": [5, 1]}]})";

// A maze wider than the board, so the camera follows: the top corridor is cut by a wall, a portal
// joins its far-left part to the middle of the other.
constexpr const char* kFollowedPortalLevel = R"({"format": 1, "look": 5,
  "grid": ["#########################",
           "#S.........#...........F#",
           "#.#####################.#",
           "#.......................#",
           "#########################"],
  "portals": [{"from": [3, 1], "to": [13, 1]}]})";

class HolesAndPortals : public AppTest {
 protected:
  ProcessResult Run(const char* level, int mode, const std::string& script) {
    WriteFile(path("level.json"), level);
    Store("Mode Selection", std::to_string(mode));
    return PlayScript("GamePlay", InFrameOrder(script),
                      {"--level", path("level.json").string(), "--fixed-dt", "0.0166667"});
  }
  static std::vector<double> At(const nlohmann::json& dump, const std::string& object) {
    return Object(dump, object)["position"].get<std::vector<double>>();
  }
};

TEST_F(HolesAndPortals, AHoleTakesTheBallBackInTheTimedModeAndTheLevelIsWonTheWayRound) {
  const std::string script = "5 key down Right\n40 key up Right\n" + Dump(45, "sinking") + Dump(80, "back") +
                             "81 key down Down\n130 key up Down\n131 key down Right\n"
                             "210 key up Right\n211 key down Up\n" + Dump(300, "end") + "300 quit\n";
  ProcessResult r = Run(kHoleLevel, 2, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json sinking = ReadDump("sinking");
  EXPECT_EQ(Object(sinking, "Level1/Holes/Hole0").value("sprite", ""), "hole");
  EXPECT_NEAR(At(sinking, "Ball")[0], At(sinking, "Level1/Holes/Hole0")[0], 1e-3) << "held on the hole";
  EXPECT_LT(Object(sinking, "Ball/Look")["scale"][0].get<double>(), 1.0) << "sinking";
  const nlohmann::json back = ReadDump("back");
  EXPECT_NEAR(At(back, "Ball")[0], At(back, "Level1/Start")[0], 1e-3);
  EXPECT_NEAR(At(back, "Ball")[1], At(back, "Level1/Start")[1], 1e-3);
  EXPECT_FALSE(Shown(back, "Canvas/FailPanel"));
  EXPECT_TRUE(Shown(ReadDump("end"), "Canvas/WinPanel"));
  EXPECT_EQ(r.out.find("Fail"), std::string::npos) << r.out;
}

TEST_F(HolesAndPortals, AHoleRestartsTheLevelInTheClassicMode) {
  const std::string script = "5 key down Right\n" + Dump(40, "before") + "40 key up Right\n" + Dump(90, "after") +
                             "90 quit\n";
  ProcessResult r = Run(kHoleLevel, 1, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const double before = std::stod(Object(ReadDump("before"), "Canvas/TopBar/ClockPanel/Clock").value("text", "0"));
  const nlohmann::json after = ReadDump("after");
  EXPECT_NEAR(At(after, "Ball")[0], At(after, "Level1/Start")[0], 1e-3);
  EXPECT_LT(std::stod(Object(after, "Canvas/TopBar/ClockPanel/Clock").value("text", "9")), before)
      << "the run's clock started again";
  EXPECT_FALSE(Shown(after, "Canvas/FailPanel")) << "not a fail";
  EXPECT_EQ(r.out.find("Fail"), std::string::npos) << r.out;
}

TEST_F(HolesAndPortals, PortalsCarryABallSteeredByKeysOrDraggedToTheFinish) {
  // Row 1 at y = 1 * 0.8182 - 0.6 on a board where a cell is 0.8182 units; the start at x = -3.2728.
  const double y = 0.2182;
  std::string drag = "5 touchw began -3.2728 " + std::to_string(y) + "\n";
  int frame = 5;
  for (double x = -3.2728; x < 1.8; x += 0.05) drag += std::to_string(++frame) + " touchw moved " + std::to_string(x) + " " + std::to_string(y) + "\n";
  drag += std::to_string(++frame) + " touchw ended 1.8 " + std::to_string(y) + "\n";
  const struct {
    const char* how;
    std::string lines;
  } cases[] = {{"keys", "5 key down Right\n"}, {"finger", drag}};
  for (const auto& c : cases) {
    ProcessResult r = Run(kPortalLevel, 1, c.lines + Dump(4, "start") + Dump(200, "end") + "200 quit\n");
    ASSERT_EQ(r.status, 0) << c.how << ": " << r.err;
    const nlohmann::json start = ReadDump("start");
    EXPECT_EQ(Object(start, "Level1/Portals/Portal0A").value("sprite", ""), "portal") << c.how;
    EXPECT_TRUE(Shown(start, "Level1/Portals/Portal0B")) << c.how;
    const nlohmann::json end = ReadDump("end");
    EXPECT_TRUE(Shown(end, "Canvas/WinPanel")) << c.how;
    EXPECT_NEAR(At(end, "Ball")[1], y, 0.1) << c.how << ": along the top row, not the way round";
  }
}

TEST_F(HolesAndPortals, AJumpUnderAHoldingFingerTakesTheViewAlongAndANewTouchSteersOn) {
  // Screen pixels of a 540 x 960 screen: the world's view is 892.5 px tall for 18 units.
  const double perUnit = 892.5 / 18, y = 530;
  std::string script = "5 touch began 100 " + std::to_string(y) + "\n";
  int frame = 5;
  auto drag = [&](double from, double to) {
    for (double x = from; x < to; x += 2.5) script += std::to_string(++frame) + " touch moved " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  drag(100, 220);  // onto the portal, and on: the finger still holds after the jump
  script += Dump(frame + 10, "jumped");
  frame += 10;
  script += std::to_string(++frame) + " touch ended 220 " + std::to_string(y) + "\n";
  script += std::to_string(++frame) + " touch began 300 " + std::to_string(y) + "\n";
  drag(300, 320);
  script += Dump(frame + 10, "steered") + std::to_string(frame + 10) + " quit\n";
  ProcessResult r = Run(kFollowedPortalLevel, 1, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json jumped = ReadDump("jumped"), steered = ReadDump("steered");
  const double partner = At(jumped, "Level1/Portals/Portal0B")[0];
  const double aFrame = 0.1;  // two of the drag's frames (0.05 units each): the ball comes out at its speed
  EXPECT_NEAR(At(jumped, "Main Camera")[0], partner, aFrame) << "the view went with the ball at once";
  ASSERT_NEAR(At(jumped, "Ball")[0], partner, aFrame) << "waits on the portal: the old hold does not pull it";
  EXPECT_NEAR(At(steered, "Ball")[0] - partner, 20 / perUnit, 0.1) << "a new touch steers on from there";
}

TEST_F(HolesAndPortals, EachKindOfBadEntryIsAContentErrorNamingTheFileAndTheField) {
  // Floor cells [2, 1], [4, 1] to [6, 1]; the start [1, 1], a coin [3, 1], the finish [7, 1].
  auto level = [](const std::string& more) {
    return R"({"format": 1, "grid": ["#########", "#S.C...F#", "#########"], )" + more + "}";
  };
  std::string many = "[";
  for (int i = 0; i < 257; ++i) many += std::string(i ? ", " : "") + "[2, 1]";
  many += "]";
  const struct {
    const char* what;
    std::string text;
    std::string named;
  } cases[] = {
      {"holes not a list", level(R"("holes": 3)"), "field 'holes': expected a list"},
      {"too many holes", level(R"("holes": )" + many), "field 'holes': more than 256 entries"},
      {"a hole outside", level(R"("holes": [[12, 1]])"), "field 'holes[0]': cell [12, 1] is outside the 9 x 3 grid"},
      {"a hole that is no cell", level(R"("holes": [[2]])"), "field 'holes[0]': expected a cell [column, row]"},
      {"a hole in a wall", level(R"("holes": [[4, 0]])"), "field 'holes[0]': the cell [4, 0] is a wall"},
      {"a hole on the start", level(R"("holes": [[1, 1]])"), "field 'holes[0]': the cell [1, 1] is the start"},
      {"a hole on a coin", level(R"("holes": [[3, 1]])"), "field 'holes[0]': the cell [3, 1] holds a coin"},
      {"two holes in a cell", level(R"("holes": [[2, 1], [2, 1]])"),
       "field 'holes[1]': the cell [2, 1] is taken by holes[0]"},
      {"portals not a list", level(R"("portals": {})"), "field 'portals': expected a list"},
      {"a portal that is no object", level(R"("portals": [[2, 1]])"), "field 'portals[0]': expected an object"},
      {"a portal without its other end", level(R"("portals": [{"from": [2, 1]}])"), "field 'portals[0].to': missing"},
      {"an unknown portal key", level(R"("portals": [{"from": [2, 1], "to": [4, 1], "via": 1}])"),
       "field 'portals[0].via': unknown key (from, to)"},
      {"a portal to itself", level(R"("portals": [{"from": [5, 1], "to": [5, 1]}])"),
       "field 'portals[0].to': the portal leads to its own cell [5, 1]"},
      {"a portal on the finish", level(R"("portals": [{"from": [2, 1], "to": [7, 1]}])"),
       "field 'portals[0].to': the cell [7, 1] is the finish"},
      {"a portal on a hole", level(R"("holes": [[4, 1]], "portals": [{"from": [2, 1], "to": [4, 1]}])"),
       "field 'portals[0].to': the cell [4, 1] is taken by holes[0]"},
      {"two pairs on a cell", level(R"("portals": [{"from": [2, 1], "to": [4, 1]}, {"from": [5, 1], "to": [2, 1]}])"),
       "field 'portals[1].to': the cell [2, 1] is taken by portals[0].from"},
  };
  for (const auto& c : cases) ExpectBadLevel(c.what, c.text, c.named);
}

}  // namespace
}  // namespace rollmaze
