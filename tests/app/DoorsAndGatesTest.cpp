// Levels with doors and one-way gates played through `rollmaze --level`: a hand-written level is
// won by keys in every mode, rolling through a gate its way and over a switch that opens the door
// to the finish; each kind of bad entry is a content error (exit 2) naming the file and the field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

// The finish (7, 1) is behind the door (7, 2); the way to it runs down from the start and right
// along row 3, through the gate (3, 3) that goes right and over the switch (5, 3).
constexpr const char* kLevel = R"({
  "format": 1,
  "grid": [
    "#########",
    "#S....#F#",
    "#.#####.#",
    "#.......#",
    "#########"
  ],
  "doors": [{"switch": [5, 3], "door": [7, 2]}],
  "gates": [{"at": [3, 3], "way": "right"}]
})";

// Keys held one after another: down to row 3, right to its end, up through the doorway.
std::string KeyRoute() {
  return "5 key down Down\n40 key up Down\n41 key down Right\n120 key up Right\n121 key down Up\n"
         "170 key up Up\n";
}

class DoorsAndGates : public AppTest {
 protected:
  static nlohmann::json Collider(const nlohmann::json& dump, const std::string& at) {
    return Object(dump, at)["colliders"][0];
  }
};

TEST_F(DoorsAndGates, AHandWrittenLevelIsWonByKeysThroughTheGateAndTheOpenedDoorInEveryMode) {
  WriteFile(path("mine.json"), kLevel);
  for (const char* mode : {"1", "2", "3"}) {
    SCOPED_TRACE(std::string("mode ") + mode);
    Store("Mode Selection", mode);
    const std::string script = InFrameOrder(KeyRoute() + Dump(3, "start") + Dump(90, "through") +
                                            Dump(260, "end") + "260 quit\n");
    ProcessResult r = PlayScript("GamePlay", script,
                                 {"--level", path("mine.json").string(), "--headless", "--fixed-dt", "0.0166667"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json start = ReadDump("start");
    EXPECT_EQ(Object(start, "Level1/Doors/Door0").value("tag", ""), "Wall");
    EXPECT_TRUE(Collider(start, "Level1/Doors/Door0").value("enabled", false)) << "closed";
    EXPECT_EQ(Object(start, "Level1/Doors/Switch0").value("sprite", ""), "switch");
    EXPECT_EQ(Object(start, "Level1/Gates/Gate0").value("sprite", ""), "gate");
    EXPECT_FALSE(Collider(start, "Level1/Gates/Gate0").value("enabled", true)) << "the ball comes from behind the way";
    const nlohmann::json through = ReadDump("through");
    EXPECT_TRUE(Collider(through, "Level1/Gates/Gate0").value("enabled", false)) << "shut behind the ball";
    const nlohmann::json end = ReadDump("end");
    EXPECT_EQ(Object(end, "Level1/Doors/Switch0").value("sprite", ""), "switch_on");
    EXPECT_FALSE(Object(end, "Level1/Doors/Door0").value("activeInHierarchy", true)) << "opened and gone";
    EXPECT_TRUE(Shown(end, "Canvas/WinPanel"));
  }
}

TEST_F(DoorsAndGates, EachKindOfBadEntryIsAContentErrorNamingTheFileAndTheField) {
  auto level = [](const std::string& more) {
    return R"({"format": 1, "grid": ["#########", "#S.C...F#", "#.......#", "#.......#", "#########"], )" + more + "}";
  };
  std::string gates;
  for (int i = 0; i < 257; ++i) gates += std::string(i ? ", " : "") + R"({"at": [5, 2], "way": "up"})";
  struct Case {
    const char* what;
    std::string text;
    const char* named;
  } cases[] = {
      {"doors not a list", level(R"("doors": 3)"), "field 'doors': expected a list"},
      {"an entry not an object", level(R"("doors": [[2, 1]])"), "field 'doors[0]': expected an object"},
      {"no door", level(R"("doors": [{"switch": [2, 1]}])"), "field 'doors[0].door': missing"},
      {"an unknown key", level(R"("doors": [{"switch": [2, 1], "door": [4, 1], "colour": 1}])"),
       "field 'doors[0].colour': unknown key (switch, door)"},
      {"a switch outside the grid", level(R"("doors": [{"switch": [20, 1], "door": [4, 1]}])"),
       "field 'doors[0].switch': cell [20, 1] is outside the 9 x 5 grid"},
      {"a door on a wall", level(R"("doors": [{"switch": [2, 1], "door": [4, 0]}])"),
       "field 'doors[0].door': the cell [4, 0] is a wall"},
      {"a switch on the start", level(R"("doors": [{"switch": [1, 1], "door": [4, 1]}])"),
       "field 'doors[0].switch': the cell [1, 1] is the start"},
      {"a door on the finish", level(R"("doors": [{"switch": [2, 1], "door": [7, 1]}])"),
       "field 'doors[0].door': the cell [7, 1] is the finish"},
      {"a switch on a coin", level(R"("doors": [{"switch": [3, 1], "door": [4, 1]}])"),
       "field 'doors[0].switch': the cell [3, 1] holds a coin"},
      {"a door on its own switch", level(R"("doors": [{"switch": [4, 1], "door": [4, 1]}])"),
       "field 'doors[0].door': the cell [4, 1] is taken by doors[0].switch"},
      {"a gate on a door", level(R"("doors": [{"switch": [2, 1], "door": [4, 1]}], "gates": [{"at": [4, 1], "way": "up"}])"),
       "field 'gates[0].at': the cell [4, 1] is taken by doors[0].door"},
      {"a way that is none", level(R"("gates": [{"at": [4, 1], "way": "sideways"}])"),
       "field 'gates[0].way': expected \"up\", \"down\", \"left\" or \"right\""},
      {"a way that is no text", level(R"("gates": [{"at": [4, 1], "way": 1}])"), "field 'gates[0].way': expected \"up\""},
      {"no cell", level(R"("gates": [{"way": "up"}])"), "field 'gates[0].at': missing"},
      {"too many gates", level(R"("gates": [)" + gates + "]"), "field 'gates': more than 256 entries"},
  };
  for (const Case& c : cases) ExpectBadLevel(c.what, c.text, c.named);
}

}  // namespace
}  // namespace rollmaze
