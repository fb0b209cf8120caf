// The keys steering the ball of a real maze (walls one cell each, the ball scaled to the cell): the
// pace in cells a second on any cell size, a turn asked early that waits for its opening, the ball
// led onto the middle of the corridor it turns into, and a key pressed against a wall.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/PhysicsBody2D.h"
#include "platform/SceneObject.h"
#include "play/KeySteering.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;

// Row 0 is the top; a cell (c, r) has its middle at (c, -r) cells. The ball starts at (1, 2); the
// only way up from the long corridor is at column 5.
const std::vector<std::string> kMaze = {
    "#############",  //
    "#####.#######",  //
    "#...........#",  //
    "#############",  //
};

Vec2 Middle(int column, int row, float cell) { return {column * cell, -row * cell}; }

// `carried`: a wall block of one cell carried by a kinematic body (a moving wall) at that place.
std::string MazeScene(float cell, Vec2 ballAt, std::optional<Vec2> carried = std::nullopt) {
  json objects = json::array();
  if (carried)
    objects.push_back({{"name", "Carried"},
                       {"tag", "Wall"},
                       {"position", {carried->x, carried->y, 0}},
                       {"components", {{{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}},
                                       {{"type", "BoxCollider2D"}, {"size", {cell, cell}}}}}});
  for (size_t r = 0; r < kMaze.size(); ++r)
    for (size_t c = 0; c < kMaze[r].size(); ++c) {
      if (kMaze[r][c] != '#') continue;
      Vec2 at = Middle(int(c), int(r), cell);
      objects.push_back({{"name", "W" + std::to_string(r) + "_" + std::to_string(c)},
                         {"tag", "Wall"},
                         {"position", {at.x, at.y, 0}},
                         {"components", {{{"type", "BoxCollider2D"}, {"size", {cell, cell}}}}}});
    }
  // As in the play scene: the ball's own units are the cell's, its scale the cell size.
  objects.push_back({{"name", "Ball"},
                     {"position", {ballAt.x, ballAt.y, 0}},
                     {"scale", {cell, cell, 1}},
                     {"components",
                      {{{"type", "PhysicsBody2D"}, {"gravityScale", 0}, {"fixedRotation", true}},
                       {{"type", "CircleCollider2D"}, {"radius", 0.33}},
                       {{"type", "DragPlayer"}}}}});
  objects.push_back({{"name", "Camera"},
                     {"position", {0, 0, -10}},
                     {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}});
  return json{{"objects", objects}}.dump();
}

// The maze with the ball at (1, 2), off its cell's middle by `offset` cells.
struct Maze {
  explicit Maze(float cell, Vec2 offset = {}, std::optional<Vec2> carried = std::nullopt) {
    cell_ = cell;
    Vec2 start = Middle(1, 2, cell);
    t.AddScene("Maze", MazeScene(cell, {start.x + offset.x * cell, start.y + offset.y * cell}, carried));
    t.Load("Maze");
    t.Frames(2);
  }
  // The ball's centre in cells, (column, -row).
  Vec2 InCells() {
    Vec3 at = t.Object("Ball").position();
    return {at.x / cell_, at.y / cell_};
  }
  Vec2 VelocityInCells() {
    Vec2 v = t.Object("Ball").GetComponent<PhysicsBody2D>()->velocity();
    return {v.x / cell_, v.y / cell_};
  }
  void Hold(GameKey key, bool down) { t->keys().SetKey(key, 0, down); }

  TestGame t;
  float cell_;
};

TEST(KeyMaze, TheSamePaceInCellsOnLargeAndSmallCells) {
  std::vector<float> travelled;
  for (float cell : {1.0f, 0.4727f}) {
    SCOPED_TRACE(cell);
    Maze maze(cell);
    maze.Hold(GameKey::Right, true);
    maze.t.RunFor(0.8f);
    EXPECT_NEAR(maze.VelocityInCells().x, KeySteering::kCellsPerSecond, 0.05f);
    travelled.push_back(maze.InCells().x - 1);
  }
  ASSERT_EQ(travelled.size(), 2u);
  EXPECT_GT(travelled[0], 3.5f);
  EXPECT_NEAR(travelled[0], travelled[1], 0.05f);
}

TEST(KeyMaze, ATurnAskedEarlyKeepsTheBallRollingAndIsTakenAtTheOpening) {
  struct Case {
    const char* name;
    float rightFor;  // seconds of Right before Up alone is held
    float frame;     // seconds a frame
    float off;       // how far off the side corridor's middle line the ball may end, in cells
    bool rightKept;  // Up pressed on top of Right rather than in its place
  };
  // Up asked at the start, halfway and shortly before the opening; in long frames, each of which
  // passes most of a cell; and pressed while Right stays held (the key pressed last leads).
  // Long frames push the ball against the corridor's end before it is quite on the middle line.
  const Case cases[] = {{"at once", 0.1f, 1 / 60.0f, 0.02f, false},
                        {"early", 0.35f, 1 / 60.0f, 0.02f, false},
                        {"late", 0.6f, 1 / 60.0f, 0.02f, false},
                        {"long frames", 0.1f, 0.15f, 0.1f, false},
                        {"both keys held", 0.1f, 1 / 60.0f, 0.02f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Maze maze(0.6f);
    maze.Hold(GameKey::Right, true);
    maze.t.RunFor(c.rightFor, c.frame);
    if (!c.rightKept) maze.Hold(GameKey::Right, false);
    maze.Hold(GameKey::Up, true);
    maze.t.Frames(1, c.frame);
    // Up is closed here: the ball rolls on along the corridor rather than stopping.
    EXPECT_LT(maze.InCells().x, 4.8f);
    EXPECT_GT(maze.VelocityInCells().x, 1);
    maze.t.RunFor(1.5f, c.frame);
    Vec2 at = maze.InCells();
    // Up the side corridor at column 5 to its closed end, the ball's radius below the edge.
    EXPECT_NEAR(at.x, 5, c.off);
    EXPECT_NEAR(at.y, -0.83f, 0.03f);
  }
}

TEST(KeyMaze, AMovingWallBetweenCellsClosesItsWayButDoesNotShiftTheGrid) {
  // A block caught between cells further along the corridor, the first wall the rays meet on the
  // right: the turn up at column 5 is still taken on its middle line, and Right against the block
  // stops the ball short of it.
  const float cell = 0.6f;
  const Vec2 block = Middle(8, 2, cell) + Vec2{0.37f * cell, 0};
  Maze maze(cell, {}, block);
  maze.Hold(GameKey::Right, true);
  maze.t.RunFor(0.35f);
  maze.Hold(GameKey::Right, false);
  maze.Hold(GameKey::Up, true);
  maze.t.RunFor(1.5f);
  EXPECT_NEAR(maze.InCells().x, 5, 0.02f);
  EXPECT_NEAR(maze.InCells().y, -0.83f, 0.03f);

  Maze blocked(cell, {}, block);
  blocked.Hold(GameKey::Right, true);
  blocked.t.RunFor(2);
  EXPECT_LT(blocked.InCells().x, 8.37f - 0.5f - 0.3f);
  EXPECT_GT(blocked.InCells().x, 7);
  EXPECT_NEAR(blocked.InCells().y, -2, 0.01f);
}

TEST(KeyMaze, TheBallIsLedToTheMiddleOfTheCorridorItEnters) {
  // Off the middle line by 0.15 of a cell (as a ball left by a finger may be): along the corridor
  // it is led onto the middle; Up, asked while the ball is short of the opening, turns it into the
  // side corridor and onto that corridor's middle line.
  Maze maze(1.0f, {0, 0.15f});
  maze.Hold(GameKey::Right, true);
  maze.t.RunFor(0.3f);
  EXPECT_NEAR(maze.InCells().y, -2, 0.01f);
  maze.Hold(GameKey::Right, false);
  maze.Hold(GameKey::Up, true);
  float turnedAt = 0;
  for (int frame = 0; frame < 60 && turnedAt == 0; ++frame) {
    maze.t.Frames(1);
    if (maze.VelocityInCells().y > 1) turnedAt = maze.InCells().x;
  }
  // Taken before the ball is over the opening's middle, not only once it happens to be exact.
  EXPECT_GT(turnedAt, 4.6f);
  EXPECT_LT(turnedAt, 4.95f);
  maze.t.RunFor(0.5f);
  EXPECT_NEAR(maze.InCells().x, 5, 0.01f);
  EXPECT_NEAR(maze.InCells().y, -0.83f, 0.03f);
}

TEST(KeyMaze, AKeyAgainstAWallFromRestMovesNothingAndLettingGoStopsTheBall) {
  Maze maze(0.8f);
  Vec2 before = maze.InCells();
  for (GameKey closed : {GameKey::Up, GameKey::Down, GameKey::Left}) {
    maze.Hold(closed, true);
    maze.t.RunFor(0.3f);
    maze.Hold(closed, false);
  }
  EXPECT_NEAR(maze.InCells().x, before.x, 0.01f);
  EXPECT_NEAR(maze.InCells().y, before.y, 0.01f);
  maze.t.Frames(30);
  EXPECT_EQ(maze.VelocityInCells().x, 0);
  EXPECT_EQ(maze.VelocityInCells().y, 0);

  maze.Hold(GameKey::Right, true);
  maze.t.RunFor(0.3f);
  maze.Hold(GameKey::Right, false);
  maze.t.RunFor(0.5f);
  EXPECT_EQ(maze.VelocityInCells().x, 0);
  EXPECT_GT(maze.InCells().x, 2);
}

}  // namespace
}  // namespace rollmaze
