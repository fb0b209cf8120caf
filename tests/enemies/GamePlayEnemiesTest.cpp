// The enemies of the shipped "GamePlay" levels in the enemy mode: roamers (spawned copies too)
// keep to the corridors and every enemy keeps moving. Kinematic roamers pass through walls, so a
// wrong turn would show here as a roamer inside a wall. An enemy that reaches the ball fails the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "enemies/EnemyAI.h"
#include "paths/FollowPath.h"
#include "platform/Collider2D.h"
#include "platform/PreferenceStore.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

constexpr int kLevels = 120;
constexpr float kSeconds = 20;

std::vector<SceneObject*> ActiveTagged(Game& game, const std::string& tag) {
  std::vector<SceneObject*> found;
  game.ForEachObject([&](SceneObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) found.push_back(&o);
  });
  return found;
}

bool InsideAny(const std::vector<Bounds2D>& walls, Vec2 p) {
  // A little slack: a turn may leave a roamer a few hundredths off the corridor's middle.
  constexpr float kSlack = 0.12f;
  return std::any_of(walls.begin(), walls.end(), [&](const Bounds2D& b) {
    return p.x > b.minX + kSlack && p.x < b.maxX - kSlack && p.y > b.minY + kSlack && p.y < b.maxY - kSlack;
  });
}

class GamePlayEnemies : public ::testing::TestWithParam<int> {};

TEST_P(GamePlayEnemies, RoamersKeepToTheCorridorsAndEveryEnemyMoves) {
  TestGame t(true);
  t.prefs().SetInt("LevelID", GetParam());
  t.prefs().SetInt("Mode Selection", 3);
  t.Load("GamePlay");
  t.Frames(1);
  std::vector<Bounds2D> walls;
  for (SceneObject* w : ActiveTagged(t.game(), "Wall"))
    if (auto* box = w->GetComponent<BoxCollider2D>()) walls.push_back(box->WorldBounds());
  ASSERT_FALSE(walls.empty());
  ASSERT_FALSE(ActiveTagged(t.game(), "Enemy").empty()) << "no enemies in the enemy mode";
  std::map<SceneObject*, std::pair<Vec2, float>> travel;  // start, farthest distance from it
  for (float time = 0; time < kSeconds; time += 1.0f / 60) {
    t.Frames(1);
    for (SceneObject* e : ActiveTagged(t.game(), "Enemy")) {
      Vec2 p = e->position().xy();
      auto [it, added] = travel.try_emplace(e, p, 0.0f);
      it->second.second = std::max(it->second.second, Length(p - it->second.first));
      if (!e->GetComponent<EnemyAI>()) continue;  // a patrol may cross walls on purpose
      ASSERT_FALSE(InsideAny(walls, p)) << e->path() << " ran into a wall at " << p.x << ", " << p.y << " after "
                                        << time << " s";
    }
  }
  // In cells of the level, whose scale fits its grid onto the board.
  float cell = t.Object("Level" + std::to_string(GetParam() + 1)).localScale().x;
  for (const auto& [enemy, moved] : travel) EXPECT_GT(moved.second, 1.5f * cell) << enemy->path() << " stays put";
}

// The ball is put on level 1's patrol; only in the enemy mode does that end the level.
TEST(GamePlayEnemyContact, AnEnemyReachingTheBallFailsTheLevelInTheEnemyModeOnly) {
  for (int mode : {3, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    TestGame t(true);
    t.prefs().SetInt("LevelID", 0);
    t.prefs().SetInt("Mode Selection", mode);
    t.Load("GamePlay");
    t.Frames(1);
    t.Object("Ball").SetPosition(t.Object("Level1/Enemies/Patrol1").position());
    t.RunFor(3.0f);
    EXPECT_EQ(t.Object("Canvas/FailPanel").activeInHierarchy(), mode == 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GamePlayEnemies, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "Level" + std::to_string(level.param + 1);
                         });

}  // namespace
}  // namespace rollmaze
