// A level from a file of its own, played alone through `rollmaze --level`, as a designer or a
// friend with a shared level would: a hand-written level is won; each kind of bad file is a
// content error (exit 2) naming the file and the place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

// Writes small JSON levels into the test's own folder, runs the game on them as a separate
// process, and judges each run from outside: exit status, standard error, dumped scene state and
// stored preferences. One good level serves three purposes: a drag wins it in the classic mode,
// the enemy mode shows its patrol, and a scene other than "GamePlay" refuses it. The bad levels
// are spliced together from text and handed to ExpectBadLevel with the words the message must
// hold. Preferences have to be stored before the run that depends on them.
const std::vector<std::string> kRun = {"--fixed-dt", "0.0166667", "--size", "90x160"};

// A corridor along the top row, a coin on it, and a way round below.
constexpr const char* kHandWritten = R"({
  "format": 1,
  "look": 2,
  "par": 9.5,
  "grid": [
    "#########",
    "#S.C...F#",
    "#.#####.#",
    "#.......#",
    "#########"
  ],
  "enemies": [{"kind": "patrol", "from": [1, 3], "to": [7, 3]}]
})";

// touchw lines of a finger going straight from (x0, y) to (x1, y), `step` world units a frame.
std::string StraightDrag(int frame, double x0, double x1, double y, double step) {
  // The finger goes down on `frame`, moves once on each following frame and lifts one frame after
  // its last move, so no two lines share a frame.
  std::string lines = std::to_string(frame) + " touchw began " + std::to_string(x0) + " " + std::to_string(y) + "\n";
  // Clamping to x1 makes the last move land exactly on the target despite rounding in the sums,
  // and that also ends the loop. It goes rightwards only and needs a positive step; with x0 at or
  // beyond x1 there are no moves, just the touch and the lift.
  for (double x = x0; x < x1;) {
    x = std::min(x + step, x1);
    lines += std::to_string(++frame) + " touchw moved " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  return lines + std::to_string(++frame) + " touchw ended " + std::to_string(x1) + " " + std::to_string(y) + "\n";
}

class LevelFile : public AppTest {};

TEST_F(LevelFile, AHandWrittenLevelPlaysAloneAndIsWonWithoutTouchingTheStore) {
  WriteFile(path("mine.json"), kHandWritten);
  Store("Mode Selection", "1");
  // A total that is not zero, so that both adding the level's coin and overwriting the total would
  // show up in the check for 40 at the end.
  Store("Totel Amount", "40");
  // The level's row 1 lies 1 unit above its centre, which sits at (0, -0.6); a cell is one unit.
  const std::string script =
      InFrameOrder(StraightDrag(5, -3, 3, 0.4, 0.05) + Dump(10, "start") + Dump(200, "end") + "200 quit\n");
  // The grid is 9 cells wide and centred on x = 0, so 'S' in column 1 is at x = -3 and 'F' in
  // column 7 at x = 3. The 6 units at 0.05 a frame take about 120 moves, from frame 6 to about
  // 125, which leaves time for the win panel before the dump at 200.
  ProcessResult r = PlayScript("GamePlay", script, {"--level", path("mine.json").string(), "--fixed-dt", "0.0166667"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json start = ReadDump("start");
  EXPECT_EQ(Object(start, "Level1/Walls/Wall1").value("sprite", ""), "wall_h");
  // By frame 10 the finger has made 5 moves and is at x = -2.75, well short of the coin in column
  // 3 at x = -1, so the coin must still be there.
  EXPECT_TRUE(Shown(start, "Level1/Coins/Coin1"));
  EXPECT_FALSE(Shown(start, "Level1/Enemies")) << "the classic mode shows no enemies";
  EXPECT_EQ(Object(start, "Level1/Finish").value("sprite", ""), "finish_2") << "the file's look";
  const nlohmann::json end = ReadDump("end");
  EXPECT_TRUE(Shown(end, "Canvas/WinPanel"));
  EXPECT_EQ(Object(end, "Canvas/WinPanel/Box/Coins").value("text", ""), " 1");
  EXPECT_EQ(Stored("Totel Amount"), "40") << "a level played alone stores nothing";
  EXPECT_EQ(Stored("UnlockedLevelStandard"), "missing");
  EXPECT_EQ(Stored("BestStarsStandard1"), "missing");
}

// The same file that shows no enemies in the classic mode must show them here, so the stored mode
// decides it, not the level.
TEST_F(LevelFile, TheEnemyModeBuildsTheFilesEnemies) {
  WriteFile(path("mine.json"), kHandWritten);
  Store("Mode Selection", "3");
  ProcessResult r = PlayScript("GamePlay", Dump(3, "state") + "3 quit\n", {"--level", path("mine.json").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json state = ReadDump("state");
  EXPECT_TRUE(Shown(state, "Level1/Enemies/Patrol1"));
  EXPECT_EQ(Object(state, "Level1/Enemies/Patrol1").value("tag", ""), "Enemy");
  EXPECT_TRUE(Shown(state, "Level1/Enemies/PatrolPath1"));
}

TEST_F(LevelFile, EachKindOfBadFileIsAContentErrorNamingTheFileAndThePlace) {
  // The raw string keeps its inner quotes: `row` is a complete JSON string, ready to be spliced
  // into a grid as a list element.
  const std::string row = R"("#S.C...F#")";
  auto grid = [](const std::string& middle) {
    return R"({"format": 1, "grid": ["#########", )" + middle + R"(, "#########"]})";
  };
  // Columns, rows and list indexes in the messages count from 0, and a cell is [column, row]: in
  // "#S.X...F#" the X is column 3. Some cases also pin which fault is reported: the one with
  // format 2 has an empty grid too, yet the format is named. The huge file is a valid level behind
  // 70000 spaces, which JSON permits, so only its size can be the reason.
  struct Case {
    const char* what;
    std::string text;
    std::string named;  // in the message after the file's name
  } cases[] = {
      {"not JSON", "{\"format\": 1,\n \"grid\": [\n oops]}", "invalid JSON at line 3"},
      {"no grid", R"({"format": 1})", "field 'grid': missing"},
      {"a newer format", R"({"format": 2, "grid": []})", "field 'format': must be from 1 to 1"},
      {"an unknown key", R"({"format": 1, "grid": [], "walls": 3})", "field 'walls': unknown key"},
      {"rows of two lengths", grid(R"("#S.C..F#")"), "field 'grid[1]': the row has 8 cells, the first 9"},
      {"an unknown cell", grid(R"("#S.X...F#")"), "field 'grid[1]': column 3: unknown cell"},
      {"an open border", grid(R"("#S.C...F.")"), "field 'grid[1]': column 8: the border must be wall"},
      {"no finish", grid(R"("#S.C....#")"), "field 'grid': no finish 'F'"},
      {"two starts", grid(R"("#S.S...F#")"), "field 'grid[1]': column 3: a second start"},
      {"a finish behind a wall",
       R"({"format": 1, "grid": ["#########", "#S..#.CF#", "#########"]})",
       "field 'grid': the start cannot reach the finish [7, 1]"},
      {"an enemy outside the grid",
       R"({"format": 1, "grid": ["#########", )" + row + R"(, "#########"], "enemies": [{"kind": "roamer", "at": [12, 1]}]})",
       "field 'enemies[0].at': cell [12, 1] is outside the 9 x 3 grid"},
      {"a patrol through a wall",
       R"({"format": 1, "grid": ["#########", )" + row + R"(, "#########"], "enemies": [{"kind": "patrol", "from": [1, 0], "to": [1, 2]}]})",
       "field 'enemies[0]': the patrol crosses the wall at [1, 0]"},
      {"an unknown enemy",
       R"({"format": 1, "grid": ["#########", )" + row + R"(, "#########"], "enemies": [{"kind": "dragon", "at": [2, 1]}]})",
       "field 'enemies[0].kind': expected \"patrol\""},
      {"a look the game lacks",
       R"({"format": 1, "look": 9, "grid": ["#########", )" + row + R"(, "#########"]})",
       "field 'look': the scene has 6 looks"},
      {"a huge file", std::string(70000, ' ') + grid(row), "the file is larger than 65536 bytes"},
  };
  for (const Case& c : cases) ExpectBadLevel(c.what, c.text, c.named);
}

TEST_F(LevelFile, AMissingFileOrAnotherSceneIsABadCommandLine) {
  ProcessResult missing = Play("GamePlay", {"--level", path("none.json").string(), "--frames", "2"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(path("none.json").string()), std::string::npos) << missing.err;
  // A good level this time, so the scene is the only thing left to refuse.
  WriteFile(path("mine.json"), kHandWritten);
  ProcessResult other = Play("MainMenu", {"--level", path("mine.json").string(), "--frames", "2"});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("--level plays in \"GamePlay\""), std::string::npos) << other.err;
}

}  // namespace
}  // namespace rollmaze
