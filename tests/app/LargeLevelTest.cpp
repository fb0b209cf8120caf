// A maze larger than a phone's screen, played alone through `rollmaze --level` at 360 x 740: built
// at the followed corridor instead of shrunk, the camera follows the ball to the maze's edges, the
// finish arrow shows the way while the finish is off the screen, the overview button or a pinch of
// two fingers shows the whole maze for a moment, and a drag written in world units (touchw) still
// wins. The shipped levels of the first page fit and keep the camera, arrow and button as before;
// the later ones are followed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

const std::string kLarge = std::string(ROLLMAZE_APP_TESTS_DIR) + "/large_level.json";
const std::vector<std::string> kPhone = {"--level", kLarge, "--size", "360x740", "--fixed-dt", "0.0166667"};

// The file's 41 x 41 cells at the scene's followed cell around (0, -0.6): the start (1, 39) at the
// bottom left, the finish (39, 1) at the top right. The board's window (9 x 15.6) may move kRoomX
// either way on x and kRoomY on y before an edge of the maze would show.
constexpr double kCell = 1.2375, kMaze = 41 * kCell;
constexpr double kRoomX = kMaze / 2 - 4.5, kRoomY = kMaze / 2 - 7.8;
constexpr double kBottom = -0.6 - 19 * kCell, kRight = 19 * kCell, kTop = -0.6 + 19 * kCell;

// touchw lines of a drag from `from` to `to` in pieces of at most 4 units, each lifted and
// followed by a pause in which the camera catches up, as a thumb would; `frame` moves on.
std::string Drag(int& frame, double x0, double y0, double x1, double y1) {
  std::string lines;
  const double length = std::hypot(x1 - x0, y1 - y0);
  const int pieces = static_cast<int>(std::ceil(length / 4));
  for (int p = 0; p < pieces; ++p) {
    const double a = static_cast<double>(p) / pieces, b = static_cast<double>(p + 1) / pieces;
    auto at = [&](double t) {
      return std::to_string(x0 + (x1 - x0) * t) + " " + std::to_string(y0 + (y1 - y0) * t);
    };
    lines += std::to_string(frame) + " touchw began " + at(a) + "\n";
    const int steps = static_cast<int>(std::ceil(length * (b - a) / 0.08));
    for (int s = 1; s <= steps; ++s) lines += std::to_string(++frame) + " touchw moved " + at(a + (b - a) * s / steps) + "\n";
    lines += std::to_string(++frame) + " touchw ended " + at(b) + "\n";
    frame += 40;
  }
  return lines;
}

class LargeLevel : public AppTest {
 protected:
  static std::vector<double> Position(const nlohmann::json& dump, const std::string& path) {
    return Object(dump, path)["position"].get<std::vector<double>>();
  }
};

TEST_F(LargeLevel, TheCameraFollowsTheBallOverTheMazeAndADragInWorldUnitsWins) {
  Store("Mode Selection", "1");
  int frame = 5;
  std::string script = Dump(2, "start");
  script += Drag(frame, -kRight, kBottom, kRight, kBottom);
  frame += 30;  // the camera's ease settles
  script += Dump(frame, "right");
  script += Drag(frame, kRight, kBottom, kRight, kTop);
  frame += 90;
  script += Dump(frame, "end") + std::to_string(frame) + " quit\n";
  ProcessResult r = PlayScript("GamePlay", InFrameOrder(script), kPhone);
  ASSERT_EQ(r.status, 0) << r.err;

  const nlohmann::json start = ReadDump("start");
  EXPECT_NEAR(Object(start, "Level1")["scale"][0].get<double>(), kCell, 1e-6) << "not shrunk to the board";
  EXPECT_NEAR(Position(start, "Main Camera")[0], -kRoomX, 1e-3) << "at the ball, stopped by the left edge";
  EXPECT_NEAR(Position(start, "Main Camera")[1], -kRoomY, 1e-3);
  EXPECT_EQ(Position(start, "Main Camera")[2], -10);
  EXPECT_TRUE(Shown(start, "Canvas/Overview"));
  ASSERT_TRUE(Shown(start, "FinishArrow")) << "the finish is far up and right";
  const double degrees = Object(start, "FinishArrow")["rotation"][2].get<double>();
  EXPECT_GT(degrees, 0);
  EXPECT_LT(degrees, 90);

  const nlohmann::json right = ReadDump("right");
  EXPECT_NEAR(Position(right, "Ball")[0], kRight, 0.05);
  EXPECT_NEAR(Position(right, "Main Camera")[0], kRoomX, 1e-2) << "followed to the right edge";
  EXPECT_NEAR(Position(right, "Backgrounds")[0], kRoomX, 1e-2);

  const nlohmann::json end = ReadDump("end");
  EXPECT_TRUE(Shown(end, "Canvas/WinPanel"));
  EXPECT_NEAR(Position(end, "Main Camera")[1], kRoomY, 1e-2) << "followed up to the top edge";
  EXPECT_FALSE(Shown(end, "FinishArrow")) << "the finish is on the screen";
}

TEST_F(LargeLevel, TheOverviewButtonShowsTheWholeMazeForAMoment) {
  const std::string script = "10 tap Overview\n" + Dump(120, "whole") + Dump(400, "back") + "400 quit\n";
  ProcessResult r = PlayScript("GamePlay", InFrameOrder(script), kPhone);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json whole = ReadDump("whole");
  EXPECT_NEAR(Object(whole, "Backgrounds")["scale"][0].get<double>(), kMaze / 9, 1e-2)
      << "the wider side decides: the square maze across a window 9 wide";
  EXPECT_NEAR(Position(whole, "Main Camera")[0], 0, 1e-2) << "centred on the maze";
  EXPECT_FALSE(Shown(whole, "FinishArrow"));
  const nlohmann::json back = ReadDump("back");
  EXPECT_NEAR(Object(back, "Backgrounds")["scale"][0].get<double>(), 1, 1e-3);
  EXPECT_NEAR(Position(back, "Main Camera")[0], -kRoomX, 1e-3) << "following the ball again";
  EXPECT_TRUE(Shown(back, "FinishArrow"));
}

TEST_F(LargeLevel, APinchShowsTheWholeMazeWithoutMovingTheBallThenTheFollowReturns) {
  // Finger 0 lands on the maze, finger 1 beside it; both draw together from 200 px apart to 40.
  std::string script = "10 touch began 80 370\n11 touch began 280 370 1\n";
  for (int step = 1; step <= 8; ++step) {
    const int frame = 11 + step, in = step * 10;
    script += std::to_string(frame) + " touch moved " + std::to_string(80 + in) + " 370\n" + std::to_string(frame) +
              " touch moved " + std::to_string(280 - in) + " 370 1\n";
  }
  script += Dump(90, "pinched") + "100 touch ended 160 370\n100 touch ended 200 370 1\n" + Dump(420, "back") +
            "420 quit\n";
  ProcessResult r = PlayScript("GamePlay", InFrameOrder(script), kPhone);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json pinched = ReadDump("pinched");
  EXPECT_NEAR(Object(pinched, "Backgrounds")["scale"][0].get<double>(), kMaze / 9, 1e-2) << "the whole maze";
  EXPECT_NEAR(Position(pinched, "Main Camera")[0], 0, 1e-2);
  EXPECT_NEAR(Position(pinched, "Ball")[0], -kRight, 1e-3) << "neither finger steered";
  EXPECT_NEAR(Position(pinched, "Ball")[1], kBottom, 1e-3);
  const nlohmann::json back = ReadDump("back");
  EXPECT_NEAR(Object(back, "Backgrounds")["scale"][0].get<double>(), 1, 1e-3);
  EXPECT_NEAR(Position(back, "Main Camera")[0], -kRoomX, 1e-3) << "following the ball again";
}

TEST_F(LargeLevel, TheFirstPageFitsAndTheSecondPageIsFollowed) {
  // The first page's last level has its narrowest corridors, still over the least cell.
  for (const auto& [levelId, follows] : {std::pair{"19", false}, std::pair{"20", true}}) {
    SCOPED_TRACE(std::string("LevelID ") + levelId);
    Store("Mode Selection", "1");
    Store("LevelID", levelId);
    ProcessResult r = PlayScript("GamePlay", Dump(3, "state") + Dump(60, "later") + "60 quit\n",
                                 {"--size", "360x740"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"state", "later"}) {
      const nlohmann::json dump = ReadDump(name);
      EXPECT_EQ(Position(dump, "Main Camera") != (std::vector<double>{0, 0, -10}), follows) << name;
      EXPECT_EQ(Position(dump, "Backgrounds") != (std::vector<double>{0, 0, 0}), follows) << name;
      EXPECT_EQ(Shown(dump, "Canvas/Overview"), follows) << name;
    }
    if (!follows) {
      EXPECT_FALSE(Shown(ReadDump("state"), "FinishArrow"));
    }
  }
}

}  // namespace
}  // namespace rollmaze
