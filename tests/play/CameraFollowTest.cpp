// A maze larger than the screen: built at the style's followed cell size, with the camera keeping the
// ball in the board's window (eased, never past the maze's edges), the finish arrow on the window's
// edge while the finish is outside it, and the whole maze shown for a moment on request or at a
// pinch. A maze that fits leaves the camera alone.

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "play/CameraFollow.h"
#include "play/LevelBuilder.h"
#include "play/LevelFile.h"
#include "play/LevelObjects.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;

TEST(FollowOffset, CentresTheBallUnlessAnEdgeOfTheMazeWouldShow) {
  // A maze 20 x 10 around (0, -1); a window 8 x 8 around (0, -1) at the camera's rest.
  const WorldBox maze{{0, -1}, {10, 5}}, window{{0, -1}, {4, 4}};
  struct Case {
    Vec2 ball, want;
    const char* why;
  } cases[] = {
      {{0, -1}, {0, 0}, "the ball at the centre"},
      {{3, 0}, {3, 1}, "inside the room to move"},
      {{9.5f, -5.5f}, {6, -1}, "the bottom-right corner: clamped on both axes"},
      {{-40, 30}, {-6, 1}, "far outside: still at the edges"},
  };
  for (const Case& c : cases) {
    const Vec2 got = FollowOffset(c.ball, maze, window);
    EXPECT_FLOAT_EQ(got.x, c.want.x) << c.why;
    EXPECT_FLOAT_EQ(got.y, c.want.y) << c.why;
  }
  // A maze narrower than the window on x is centred on x and followed on y only.
  const Vec2 narrow = FollowOffset({3, 9}, {{2, 0}, {3, 20}}, {{0, 0}, {4, 4}});
  EXPECT_FLOAT_EQ(narrow.x, 2);
  EXPECT_FLOAT_EQ(narrow.y, 9);
}

TEST(EaseTowards, TakesAShareOfTheWayThatDoesNotDependOnTheFrameRate) {
  const Vec2 once = EaseTowards({0, 0}, {10, -4}, 6, 0.1f);
  EXPECT_NEAR(once.x, 10 * (1 - std::exp(-0.6)), 1e-4);
  const Vec2 twice = EaseTowards(EaseTowards({0, 0}, {10, -4}, 6, 0.05f), {10, -4}, 6, 0.05f);
  EXPECT_NEAR(twice.x, once.x, 1e-4);
  EXPECT_NEAR(twice.y, once.y, 1e-4);
  EXPECT_FLOAT_EQ(EaseTowards({1, 2}, {10, -4}, 6, 0).x, 1) << "no time, no move";
  EXPECT_NEAR(EaseTowards({1, 2}, {10, -4}, 6, 10).x, 10, 1e-4) << "a long frame arrives, never overshoots";
}

TEST(EdgeArrow, PointsFromTheWindowsEdgeToATargetOutsideIt) {
  const WorldBox window{{1, 1}, {4, 6}};
  EXPECT_FALSE(EdgeArrow(window, {4, -4}, 0.5f)) << "inside";
  EXPECT_FALSE(EdgeArrow(window, {5, 7}, 0.5f)) << "on the corner counts as inside";
  struct Case {
    Vec2 target, at;
    float degrees;
  } cases[] = {
      {{21, 1}, {4.5f, 1}, 0},          // right: on the right edge, inset
      {{1, -30}, {1, -4.5f}, -90},      // below
      {{-9, 11}, {-2.5f, 4.5f}, 135},   // up-left: the nearer edge (left) bounds it
      {{6, 21}, {2.375f, 6.5f}, 75.96f},  // steep: the top edge bounds it
  };
  for (const Case& c : cases) {
    const std::optional<ArrowPose> pose = EdgeArrow(window, c.target, 0.5f);
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->position.x, c.at.x, 1e-4) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(pose->position.y, c.at.y, 1e-4) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(pose->degrees, c.degrees, 0.01) << c.target.x << "," << c.target.y;
  }
}

TEST(BuildScale, FitsTheBoardDownToTheLeastCellElseDrawsTheFollowedCell) {
  auto grid = [](int side) {
    LevelLayout level;
    level.grid.assign(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '#'));
    return level;
  };
  const struct {
    int side;
    double least, followed, scale;
    const char* why;
  } cases[] = {
      {9, 0.45, 0, 1.0, "fits above the least"},
      {33, 0.2, 0, 0.2727, "the narrower side decides"},
      {41, 0.45, 0, 0.45, "no followed cell: at the least"},
      {41, 0, 0, 0.2195, "no least: always fitted"},
      {9, 0.8, 1.25, 1.0, "fits above the least: the followed cell does not matter"},
      {41, 0.45, 1.25, 1.25, "under the least: at the followed cell"},
      {41, 0.45, 0.3, 0.45, "a followed cell under the least: at the least"},
      {41, 0, 1.25, 0.2195, "no least: fitted, however large the followed cell"},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(BuildScale(grid(c.side), {9, 15.6f}, c.least, c.followed), c.scale) << c.why;
}

// An open square of `side` cells, the start bottom-left and the finish top-right.
std::string OpenLevel(int side) {
  json grid = json::array();
  for (int r = 0; r < side; ++r) {
    std::string row(static_cast<size_t>(side), '.');
    row.front() = row.back() = '#';
    if (r == 0 || r == side - 1) row.assign(static_cast<size_t>(side), '#');
    if (r == side - 2) row[1] = 'S';
    if (r == 1) row[static_cast<size_t>(side - 2)] = 'F';
    grid.push_back(row);
  }
  return json{{"format", 1}, {"grid", grid}}.dump();
}

json Scene(float board) {
  json markers = json::array();
  for (const char* marker : {"Start", "Finish", "OuterClassic", "OuterTime", "OuterEnemy", "Enemies"})
    markers.push_back({{"name", marker}});
  json style = {{"type", "LevelStyle"}, {"board", {board, board}}, {"screen", {12, 12}}, {"leastCell", 1},
                {"wallColors", {"#ffffff"}}, {"boardColors", {"#000000"}}, {"veilColors", {"#10203040"}},
                {"finishSprites", {"finish"}}, {"markers", "@Markers"}};
  json selection = {{"type", "LevelSelection"}, {"player", "Ball"}, {"levels", {"Level1"}}};
  json follow = {{"type", "CameraFollow"}, {"player", "Ball"}, {"levelSetUp", "Style"}, {"style", "Style"},
                 {"backdrop", "Backdrop"}, {"arrow", "Arrow"}, {"overview", "Overview"}};
  return {{"objects",
           {{{"name", "Camera"}, {"position", {0, 0, -10}},
             {"components", {{{"type", "Camera"}, {"orthographicSize", 6}}, follow}}},
            {{"name", "Style"}, {"components", {style, selection}}},
            {{"name", "Level1"}, {"active", false}, {"position", {0, -1, 0}},
             {"components", {{{"type", "LevelBuilder"}, {"level", "big"}, {"style", "Style"}}}}},
            {{"name", "Ball"}},
            {{"name", "Backdrop"}},
            {{"name", "Arrow"}, {"active", false}},
            {{"name", "Overview"}, {"active", false}}}},
          {"templates", {{{"name", "Markers"}, {"children", markers}}}}};
}

class Follow : public ::testing::Test {
 protected:
  void Play(float board) {
    t.game().library().AddInlineLevel("big", OpenLevel(21));
    t.AddScene("S", Scene(board).dump());
    t.Load("S");
    t.Frames(1);
  }
  Vec2 Eye() { return t.Object("Camera").position().xy(); }
  void MoveBall(Vec2 to) {
    t.Object("Ball").SetPosition({to.x, to.y, 0});
    t.RunFor(2);
  }
  TestGame t;
};

TEST_F(Follow, AMazeLargerThanTheBoardIsFollowedToItsEdges) {
  // 21 cells on a board 9 wide would be 0.43 a cell: built at 1, the maze 21 x 21 around (0, -1),
  // the window 9 x 9 around the camera's rest offset to the level, (0, -1).
  Play(9);
  ASSERT_TRUE(t.Object("Level1").GetComponent<LevelBuilder>()->follows());
  EXPECT_FLOAT_EQ(t.Object("Level1").localScale().x, 1.0f);
  const auto* veil = t.Object("Level1/Veil").GetComponent<SpriteRenderer>();
  EXPECT_FLOAT_EQ(veil->size.x, 21 + 12) << "the veil reaches a screen past the maze, wherever the camera goes";
  EXPECT_FLOAT_EQ(t.Object("Level1/Veil").position().x, 0);
  // The ball starts at cell (1, 19): (-9, -10). The window stops 6 from the centre either way.
  EXPECT_FLOAT_EQ(Eye().x, -6) << "the first frame is where the ball is, not a sweep";
  EXPECT_FLOAT_EQ(Eye().y, -6);
  EXPECT_FLOAT_EQ(t.Object("Backdrop").position().x, -6) << "the backdrop comes along";
  EXPECT_TRUE(t.Object("Overview").activeSelf()) << "the button is offered";
  MoveBall({2, 1});
  EXPECT_NEAR(Eye().x, 2, 1e-3);
  EXPECT_NEAR(Eye().y, 2, 1e-3);
  MoveBall({9, 8});  // the finish's cell
  EXPECT_NEAR(Eye().x, 6, 1e-3);
  EXPECT_NEAR(Eye().y, 6, 1e-3);
  EXPECT_EQ(t.Object("Camera").position().z, -10);
}

TEST_F(Follow, TheMoveIsEasedAndHeldWhileAFingerIsDown) {
  Play(9);
  t.Object("Ball").SetPosition({0, -1, 0});
  t.Frames(1);
  const Vec2 first = Eye();
  EXPECT_GT(first.x, -6);
  EXPECT_LT(first.x, -1) << "one frame covers a share of the way";
  t.game().input().SetTouch({10, 10}, TouchPhase::Began);
  t.Frames(30);
  EXPECT_FLOAT_EQ(Eye().x, first.x) << "a finger down holds the view";
  t.game().input().SetTouch({10, 10}, TouchPhase::Ended);
  t.RunFor(2);
  EXPECT_NEAR(Eye().x, 0, 1e-3);
}

TEST_F(Follow, TheArrowShowsTheFinishsDirectionOnlyWhileItIsOutOfTheWindow) {
  Play(9);
  // The window around (-6, -7); the finish at (9, 8): up and right at 45 degrees.
  SceneObject& arrow = t.Object("Arrow");
  ASSERT_TRUE(arrow.activeSelf());
  EXPECT_NEAR(arrow.rotation().z, 45, 0.01);
  EXPECT_NEAR(arrow.position().x, -6 + 4.5 - 0.45, 1e-3);
  EXPECT_NEAR(arrow.position().y, -7 + 4.5 - 0.45, 1e-3);
  MoveBall({8, 7});
  EXPECT_FALSE(arrow.activeSelf());
}

TEST_F(Follow, TheWholeMazeIsShownForAMomentThenTheFollowReturns) {
  Play(9);
  auto* follow = t.Object("Camera").GetComponent<CameraFollow>();
  auto* camera = t.Object("Camera").GetComponent<Camera>();
  follow->ShowWholeMaze();
  t.RunFor(1.5f);
  // The window must grow from 9 to 21: the camera's height by 21 / 9, centred on the maze.
  EXPECT_NEAR(camera->orthographicSize, 6 * 21.0f / 9, 1e-2);
  EXPECT_NEAR(Eye().x, 0, 1e-2);
  EXPECT_NEAR(Eye().y, 1 * (21.0f / 9 - 1), 1e-2) << "the level's -1 offset, scaled";
  EXPECT_FALSE(t.Object("Arrow").activeSelf()) << "the whole maze needs no arrow";
  EXPECT_NEAR(t.Object("Backdrop").localScale().x, 21.0f / 9, 1e-2);
  t.RunFor(3);
  EXPECT_NEAR(camera->orthographicSize, 6, 1e-3);
  EXPECT_NEAR(Eye().x, -6, 1e-3);
}

// Fingers 1 and 2 land 300 px apart about the screen point (250, 300), then move to `apart`.
void TwoFingers(TestGame& t, float apart) {
  t.game().input().SetTouch(1, {100, 300}, TouchPhase::Began);
  t.Frames(1);
  t.game().input().SetTouch(2, {400, 300}, TouchPhase::Began);
  t.Frames(1);
  t.game().input().SetTouch(1, {250 - apart / 2, 300}, TouchPhase::Moved);
  t.game().input().SetTouch(2, {250 + apart / 2, 300}, TouchPhase::Moved);
  t.Frames(1);
}

void LiftTwoFingers(TestGame& t) {
  t.game().input().SetTouch(1, {0, 0}, TouchPhase::Ended);
  t.game().input().SetTouch(2, {0, 0}, TouchPhase::Ended);
  t.Frames(1);
}

TEST_F(Follow, APinchShowsTheWholeMazeWhileTheFingersStayDownThenTheFollowReturns) {
  Play(9);
  auto* camera = t.Object("Camera").GetComponent<Camera>();
  TwoFingers(t, 150);
  t.RunFor(1.5f);
  EXPECT_NEAR(camera->orthographicSize, 6 * 21.0f / 9, 1e-2) << "as the button shows it";
  EXPECT_NEAR(Eye().x, 0, 1e-2);
  LiftTwoFingers(t);
  t.RunFor(3);
  EXPECT_NEAR(camera->orthographicSize, 6, 1e-3);
  EXPECT_NEAR(Eye().x, -6, 1e-3);
}

TEST_F(Follow, FingersSpreadOrNotDrawnFarEnoughShowNothing) {
  for (float apart : {600.0f, 300.0f, 230.0f}) {
    Play(9);
    TwoFingers(t, apart);
    t.RunFor(1);
    EXPECT_FLOAT_EQ(t.Object("Camera").GetComponent<Camera>()->orthographicSize, 6) << apart;
    LiftTwoFingers(t);
  }
}

TEST_F(Follow, AMazeThatFitsLeavesTheCameraAlone) {
  Play(21);
  EXPECT_FALSE(t.Object("Level1").GetComponent<LevelBuilder>()->follows());
  t.Object("Camera").GetComponent<CameraFollow>()->ShowWholeMaze();
  TwoFingers(t, 50);
  LiftTwoFingers(t);
  MoveBall({9, 8});
  EXPECT_FLOAT_EQ(Eye().x, 0);
  EXPECT_FLOAT_EQ(Eye().y, 0);
  EXPECT_FLOAT_EQ(t.Object("Camera").GetComponent<Camera>()->orthographicSize, 6);
  EXPECT_FALSE(t.Object("Arrow").activeSelf());
  EXPECT_FALSE(t.Object("Overview").activeSelf());
}

}  // namespace
}  // namespace rollmaze
