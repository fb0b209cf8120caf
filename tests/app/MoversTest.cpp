// Moving wall blocks of a hand-written level played through `rollmaze --level`: the block keeps
// its timetable, holds while the ball is in its way and then goes on, stands still while the
// level is paused and once it is decided, is a wall to the keys' steering whether it closes the
// corridor or not; bad `movers` entries are content errors naming the file and the field.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

// A corridor along row 1 with a pocket below it at [3, 2]: the block slides up out of the pocket
// across the corridor, rests there and slides back. A cell is one world unit; row 1 lies at
// y = 0.4, the pocket at y = -0.6, column 3 at x = -1.
std::string Level(double speed, double wait) {
  return R"({"format": 1, "look": 6, "par": 10,
  "grid": ["#########", "#S.....F#", "###.#####", "#########", "#########"],
  "movers": [{"from": [3, 2], "to": [3, 1], "speed": )" +
         std::to_string(speed) + R"(, "wait": )" + std::to_string(wait) + "}]}";
}

constexpr double kDt = 0.0166667;
constexpr double kPocketY = -0.6, kRowY = 0.4, kColumnX = -1;

// The block's y after frame `frame` of an unhindered run: its clock reads (frame + 1) x dt; it
// rests `wait` at the pocket, rises one cell at `speed`, rests `wait`, and comes back.
double TimetableY(int frame, double speed, double wait) {
  const double move = 1 / speed, period = 2 * (wait + move);
  const double t = std::fmod((frame + 1) * kDt, period);
  if (t < wait) return kPocketY;
  if (t < wait + move) return kPocketY + (t - wait) * speed;
  if (t < 2 * wait + move) return kRowY;
  return kRowY - (t - 2 * wait - move) * speed;
}

// touchw lines of a finger going straight from (x0, y) to (x1, y), `step` world units a frame;
// the finger stays down.
std::string Drag(int& frame, double x0, double x1, double y, double step) {
  std::string lines;
  for (double x = x0; std::fabs(x1 - x) > 1e-9;) {
    x = x1 > x ? std::min(x + step, x1) : std::max(x - step, x1);
    lines += std::to_string(++frame) + " touchw moved " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  return lines;
}

class Movers : public AppTest {
 protected:
  ProcessResult Run(const std::string& level, const std::string& script) {
    WriteFile(path("movers.json"), level);
    return PlayScript("GamePlay", InFrameOrder(script),
                      {"--level", path("movers.json").string(), "--fixed-dt", "0.0166667", "--size", "360x740"});
  }
  double BlockY(const std::string& dump) { return Object(ReadDump(dump), "Level1/Movers/Mover0")["position"][1]; }
  std::vector<double> Ball(const std::string& dump) {
    return Object(ReadDump(dump), "Ball")["position"].get<std::vector<double>>();
  }
};

TEST_F(Movers, TheBlockKeepsItsTimetableInEveryModeAndIsDrawnAsAWallOnItsTrack) {
  const std::vector<int> frames = {0, 58, 59, 70, 99, 100, 150, 158, 199, 250, 400};
  std::string script;
  for (int f : frames) script += Dump(f, "f" + std::to_string(f));
  for (const char* mode : {"3", "2", "1"}) {
    Store("Mode Selection", mode);
    ASSERT_EQ(Run(Level(1.5, 1), script + "400 quit\n").status, 0) << "mode " << mode;
    for (int f : frames)
      EXPECT_NEAR(BlockY("f" + std::to_string(f)), TimetableY(f, 1.5, 1), 2e-4) << "mode " << mode << ", frame " << f;
  }
  const nlohmann::json first = ReadDump("f0");
  const nlohmann::json block = Object(first, "Level1/Movers/Mover0");
  EXPECT_EQ(block.value("tag", ""), "Wall");
  EXPECT_EQ(block.value("sprite", ""), "mover");
  EXPECT_EQ(block["colliders"][0].value("trigger", true), false);
  EXPECT_TRUE(Shown(first, "Level1/Movers/Mover0Track"));
  EXPECT_NEAR(Object(first, "Level1/Movers/Mover0Track")["position"][1].get<double>(), (kPocketY + kRowY) / 2, 1e-4);
}

TEST_F(Movers, KeysStopTheBallAtAClosedBlockAndPassAnOpenOne) {
  struct Case {
    const char* what;
    int press;       // the frame Right goes down
    int closedAt;    // a frame the block stands across the corridor (0: none before the win)
  } cases[] = {
      {"open: the ball passes before the block comes out", 0, 0},
      {"closed: the ball waits at the block on its corridor's line", 100, 140},
  };
  for (const Case& c : cases) {
    std::string script = std::to_string(c.press) + " key down Right\n" + Dump(c.press + 1, "pressed") +
                         Dump(400, "end") + "400 quit\n";
    if (c.closedAt) script += Dump(c.closedAt, "closed");
    ASSERT_EQ(Run(Level(1.5, 1), script).status, 0) << c.what;
    if (c.closedAt) {
      const std::vector<double> ball = Ball("closed");
      EXPECT_NEAR(BlockY("closed"), kRowY, 1e-4) << c.what;
      EXPECT_NEAR(ball[1], kRowY, 1e-3) << c.what << ": the ball stays on the corridor's middle line";
      EXPECT_LT(ball[0], kColumnX - 0.5 - 0.3) << c.what << ": the ball stops outside the block";
      EXPECT_GT(ball[0], kColumnX - 1) << c.what << ": the ball rolled up to the block";
    }
    const nlohmann::json end = ReadDump("end");
    EXPECT_TRUE(Shown(end, "Canvas/WinPanel")) << c.what;
    EXPECT_NEAR(Ball("end")[1], kRowY, 1e-3) << c.what;
  }
}

TEST_F(Movers, TheBlockHoldsWhileTheBallIsInItsWayAndThenGoesOnAndTheDragWins) {
  int frame = 5;
  std::string script = "5 touchw began -3 0.4\n" + Drag(frame, -3, -1, kRowY, 0.05);  // in the block's way
  script += Dump(100, "held") + Dump(150, "stillHeld");
  frame = 150;
  script += Drag(frame, -1, 3, kRowY, 0.05);
  script += std::to_string(frame + 1) + " touchw ended 3 0.4\n";
  const int left = frame;
  script += Dump(left + 30, "resumed") + Dump(left + 120, "end") + std::to_string(left + 120) + " quit\n";
  ASSERT_EQ(Run(Level(1.5, 1), script).status, 0);
  const double held = BlockY("held");
  EXPECT_GT(held, kPocketY + 0.01) << "it set off";
  EXPECT_LT(held + 0.5, kRowY - 0.33) << "its face stops short of the ball";
  EXPECT_DOUBLE_EQ(BlockY("stillHeld"), held) << "it holds as long as the ball stays";
  EXPECT_NEAR(Ball("stillHeld")[1], kRowY, 1e-3) << "the ball is not pushed";
  EXPECT_GT(BlockY("resumed"), held + 0.2) << "it goes on once the ball has left";
  EXPECT_TRUE(Shown(ReadDump("end"), "Canvas/WinPanel"));
}

TEST_F(Movers, TheBlockStandsStillWhileThePauseIsShownAndOnceTheLevelIsDecided) {
  // Paused as the block rises (from frame 59 to 99), resumed later.
  std::string paused = "70 tap Pause\n" + Dump(80, "paused") + Dump(200, "stillPaused") + "210 tap Resume\n" +
                       Dump(260, "resumed") + "260 quit\n";
  ASSERT_EQ(Run(Level(1.5, 1), paused).status, 0);
  const double at = BlockY("paused");
  EXPECT_GT(at, kPocketY + 0.05);
  EXPECT_LT(at, kRowY - 0.05);
  EXPECT_DOUBLE_EQ(BlockY("stillPaused"), at);
  EXPECT_NE(BlockY("resumed"), at);

  // Won while the block of a short rest is on its way: it stops where it is.
  const std::string won = "0 key down Right\n" + Dump(200, "won") + Dump(300, "later") + "300 quit\n";
  ASSERT_EQ(Run(Level(1.0, 0.7), won).status, 0);
  ASSERT_TRUE(Shown(ReadDump("won"), "Canvas/WinPanel"));
  const double stopped = BlockY("won");
  EXPECT_GT(stopped, kPocketY + 0.05);
  EXPECT_LT(stopped, kRowY - 0.05);
  EXPECT_DOUBLE_EQ(BlockY("later"), stopped);
}

TEST_F(Movers, EachKindOfBadMoverIsAContentErrorNamingTheFileAndTheField) {
  auto level = [](const std::string& movers) {
    return R"({"format": 1, "grid": ["#########", "#S.C...F#", "###.#.###", "#########", "#########"], "movers": )" +
           movers + "}";
  };
  struct Case {
    const char* what;
    std::string movers;
    std::string named;
  } cases[] = {
      {"not a list", R"({"from": [3, 2]})", "field 'movers': expected a list"},
      {"not an object", R"([[3, 2]])", "field 'movers[0]': expected an object"},
      {"an unknown key", R"([{"from": [3, 2], "to": [3, 1], "size": 2}])", "field 'movers[0].size': unknown key"},
      {"no end", R"([{"from": [5, 2]}])", "field 'movers[0].to': missing"},
      {"outside the grid", R"([{"from": [3, 9], "to": [3, 1]}])",
       "field 'movers[0].from': cell [3, 9] is outside the 9 x 5 grid"},
      {"too slow", R"([{"from": [5, 2], "to": [5, 1], "speed": 0}])", "field 'movers[0].speed': must be from 0.01 to 100"},
      {"a rest too long", R"([{"from": [5, 2], "to": [5, 1], "wait": 61}])", "field 'movers[0].wait': must be from 0 to 60"},
      {"a diagonal line", R"([{"from": [5, 2], "to": [4, 1]}])", "field 'movers[0]': the line must be straight"},
      {"no length", R"([{"from": [5, 2], "to": [5, 2]}])", "field 'movers[0]': the line has no length"},
      {"an end in a wall", R"([{"from": [4, 2], "to": [4, 1]}])",
       "field 'movers[0].from': the cell [4, 2] is a wall"},
      {"a line through a wall", R"([{"from": [3, 2], "to": [5, 2]}])",
       "field 'movers[0]': the cell [4, 2] is a wall"},
      {"over the coin", R"([{"from": [3, 2], "to": [3, 1]}])", "field 'movers[0].to': the cell [3, 1] holds a coin"},
      {"over the start", R"([{"from": [2, 1], "to": [1, 1]}])", "field 'movers[0].to': the cell [1, 1] is the start"},
      {"over the finish", R"([{"from": [6, 1], "to": [7, 1]}])", "field 'movers[0].to': the cell [7, 1] is the finish"},
      {"two lines on one cell", R"([{"from": [5, 2], "to": [5, 1]}, {"from": [4, 1], "to": [6, 1]}])",
       "field 'movers[1]': the cell [5, 1] is taken by movers[0].to"},
  };
  for (const Case& c : cases) ExpectBadLevel(c.what, level(c.movers), c.named);
}

}  // namespace
}  // namespace rollmaze
