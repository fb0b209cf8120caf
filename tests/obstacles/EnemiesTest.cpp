// Enemies and the obstacles: a roamer turns back at a closed door as at a wall, and passes a gate
// both ways, its bar on (the ball is on the gate's side).

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "obstacles/ObstacleScenes.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"

namespace rollmaze {
namespace {

using testing::ObstacleLevel;

// A roamer at the left end of the closed corridor of row 3, the obstacle on its cell 4.
std::string RoamersCorridor(const std::string& obstacle) {
  return R"({"format": 1, "grid": ["#########", "#S.....F#", "#########", "#.......#", "#########"],
             "enemies": [{"kind": "roamer", "at": [1, 3]}], )" + obstacle + "}";
}

struct Reach {
  float least, most;  // the roamer's x over the run
};

Reach RoamFor(ObstacleLevel& level, float seconds) {
  Reach reach{1e9f, -1e9f};
  for (float t = 0; t < seconds; t += 1.0f / 60) {
    level.t.Frames(1);
    const float x = level.t.Object("Level1/Enemies/Enemy1").position().x;
    reach = {std::min(reach.least, x), std::max(reach.most, x)};
  }
  return reach;
}

TEST(ObstacleEnemies, ARoamerTurnsBackAtAClosedDoor) {
  ObstacleLevel level(RoamersCorridor(R"("doors": [{"switch": [3, 1], "door": [4, 3]}])"));
  const Reach reach = RoamFor(level, 8);
  EXPECT_LT(reach.most, level.Cell(4, 3).x - 0.5f);
  EXPECT_GT(reach.most, level.Cell(3, 3).x - 0.3f) << "it did roam up to the door";
}

TEST(ObstacleEnemies, ARoamerPassesAGateBothWays) {
  ObstacleLevel level(RoamersCorridor(R"("gates": [{"at": [4, 3], "way": "left"}])"));
  ASSERT_TRUE(level.t.Object("Level1/Gates/Gate0").GetComponent<BoxCollider2D>()->enabled());
  const Reach there = RoamFor(level, 5);
  EXPECT_GT(there.most, level.Cell(6, 3).x) << "across the gate against its way";
  const Reach back = RoamFor(level, 5);
  EXPECT_LT(back.least, level.Cell(2, 3).x) << "and back its way";
}

}  // namespace
}  // namespace rollmaze
