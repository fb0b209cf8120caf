// A gate lets the ball across its cell only going its way: rolled by keys or dragged, the ball
// goes through that way and, coming back, is stopped on the gate's cell as at a corridor's end;
// rolled the other way first it enters the cell and is stopped there. Enemies' rays do not take the bar for
// a wall.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "obstacles/ObstacleScenes.h"
#include "obstacles/gates/Gates.h"
#include "platform/Collider2D.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/SceneObject.h"

namespace rollmaze {
namespace {

using testing::ObstacleLevel;

// A corridor of seven cells, the gate in the middle (cell 4 of 1..7): along the top row, or down
// a column from the start at the bottom.
std::string Corridor(bool across, const std::string& way) {
  const std::string grid = across ? R"(["#########", "#S.....F#", "#########"])"
                                  : R"(["###", "#F#", "#.#", "#.#", "#.#", "#.#", "#.#", "#S#", "###"])";
  const std::string at = across ? "[4, 1]" : "[1, 4]";
  return R"({"format": 1, "grid": )" + grid + R"(, "gates": [{"at": )" + at + R"(, "way": ")" + way + R"("}]})";
}

// A ball (radius 0.33) at rest against a face on a cell's edge: its centre this far from the middle.
constexpr float kAgainst = 0.5f - 0.33f;

struct Case {
  const char* way;
  bool across;
  GameKey forth, back;  // from the start, and back towards it
  bool passes;          // the gate lets the ball go forth
};

TEST(Gates, TheBallCrossesAGateOnlyGoingItsWay) {
  const Case cases[] = {
      {"right", true, GameKey::Right, GameKey::Left, true},
      {"left", true, GameKey::Right, GameKey::Left, false},
      {"up", false, GameKey::Up, GameKey::Down, true},
      {"down", false, GameKey::Up, GameKey::Down, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ObstacleLevel level(Corridor(c.across, c.way));
    const Vec2 gate = c.across ? level.Cell(4, 1) : level.Cell(1, 4);
    const Vec2 start = level.BallAt();
    // How far along the corridor from the start the ball is, in cells.
    auto along = [&] { return c.across ? level.BallAt().x - start.x : level.BallAt().y - start.y; };
    const float gateAlong = c.across ? gate.x - start.x : gate.y - start.y;
    level.Roll(c.forth, 1.5f);
    if (c.passes) {
      EXPECT_NEAR(along(), 6 + kAgainst, 0.02f) << "through to the corridor's end";
      level.Roll(c.back, 1.5f);
    }
    // At rest on the gate's cell against the bar on the edge behind the way: forth, the ball came
    // into the cell from behind the way and met the bar's other side.
    EXPECT_NEAR(along(), gateAlong + (c.passes ? -kAgainst : kAgainst), 0.02f);
    EXPECT_NEAR(Length(level.BallBody().velocity()), 0, 1e-3f);
    if (!c.passes) {
      level.Roll(c.back, 1.5f);
      EXPECT_NEAR(along(), -kAgainst, 0.02f) << "the way it may go is free";
    }
  }
}

TEST(Gates, AFingersDragCrossesTheGateItsWayAndIsHeldComingBack) {
  ObstacleLevel level(Corridor(true, "right"));
  // The body moved towards a finger a cell ahead, a fifth of a cell a frame, as a drag moves it.
  auto drag = [&](float to) {
    for (int frame = 0; frame < 60; ++frame) {
      const float x = level.BallAt().x;
      level.BallBody().MovePosition({x + std::clamp(to - x, -0.2f, 0.2f), level.Cell(1, 1).y});
      level.t.Frames(1);
    }
  };
  drag(level.Cell(6, 1).x);
  EXPECT_NEAR(level.BallAt().x, level.Cell(6, 1).x, 0.05f);
  drag(level.Cell(2, 1).x);
  EXPECT_NEAR(level.BallAt().x, level.Cell(4, 1).x - kAgainst, 0.02f) << "held by the bar";
}

TEST(Gates, TheBarIsOnOnlyOnceTheBallIsWhollyInsideTheGatesSide) {
  ObstacleLevel level(Corridor(true, "right"));
  SceneObject& gate = level.t.Object("Level1/Gates/Gate0");
  const auto* bar = gate.GetComponent<BoxCollider2D>();
  EXPECT_EQ(gate.tag(), "Gate");
  EXPECT_FALSE(bar->enabled()) << "the ball starts where it comes from";
  // The bar lies outside the gate's cell, against its left edge at x = gate - 0.5.
  EXPECT_NEAR(bar->WorldBounds().maxX, level.Cell(4, 1).x - 0.5f, 1e-4f);
  EXPECT_NEAR(bar->WorldBounds().minX, level.Cell(4, 1).x - 0.5f - Gate::kBarThickness, 1e-4f);
  struct Place {
    float x;  // from the gate cell's left edge
    bool on;
  };
  // The ball's radius is 0.33: its centre at 0.2 past the edge still overlaps the bar.
  for (const Place p : {Place{-0.2f, false}, Place{0.2f, false}, Place{0.5f, true}, Place{0.2f, true},
                        Place{-0.05f, false}}) {
    level.PutBall({level.Cell(4, 1).x - 0.5f + p.x, level.Cell(4, 1).y});
    level.t.Frames(1);
    EXPECT_EQ(bar->enabled(), p.on) << "ball at " << p.x << " past the edge";
  }
}

TEST(Gates, EnemiesRaysDoNotTakeTheBarForAWall) {
  ObstacleLevel level(Corridor(true, "right"));
  level.PutBall(level.Cell(6, 1));
  level.t.Frames(1);
  ASSERT_TRUE(level.t.Object("Level1/Gates/Gate0").GetComponent<BoxCollider2D>()->enabled());
  const RaycastHit hit = level.t->physics().Raycast(level.Cell(4, 1), {-1, 0}, 0.7f);
  ASSERT_TRUE(hit);
  EXPECT_NE(hit.collider->object().tag(), "Wall");
}

}  // namespace
}  // namespace rollmaze
