// One frame of 50 enemies in a level of 300 wall boxes: each enemy's sensor pass (four ray groups
// of two markers, casting until a side's first wall) and its steering step with the corner
// routine, against bare Box2D casting the same rays with the same early stop in the same world
// layout. Goal: BM_EnemiesFrame costs at most 1.3x the bare casts; the sensor's own work
// (markers' world positions, sorting, the tag test) and the steering must stay small beside the
// casts. BM_EnemySensing is the sensor passes alone. Enemies sit in corridors and at crossings,
// where no corner turn is pending, so every frame does the same work.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "bench/RawRayCast.h"
#include "enemies/EnemyAI.h"
#include "enemies/RaycastCollisions.h"
#include "platform/FrameScheduler.h"
#include "platform/Game.h"
#include "platform/PhysicsWorld2D.h"

namespace {

using nlohmann::json;
using rollmaze::Vec2;

constexpr int kColumns = 20;
constexpr int kRows = 15;  // 300 pillars
constexpr int kEnemies = 50;
constexpr float kRayDistance = 0.6f;
constexpr float kMarkerOffset = 0.2f;

// Pillars of one unit at even coordinates leave corridors one unit wide between them.
Vec2 Pillar(int i) { return {2.0f * (i % kColumns), 2.0f * (i / kColumns)}; }
// Even enemies stand in a vertical corridor (walls left and right), odd ones at a crossing.
Vec2 EnemyAt(int i) {
  float x = 2.0f * (i % (kColumns - 1)) + 1, y = 2.0f * (i / (kColumns - 1)) + 2;
  return i % 2 == 0 ? Vec2{x, y} : Vec2{x, y + 1};
}

struct Group {
  const char* name;
  Vec2 direction;
};
// In the order the sensor evaluates them: down, up, left, right.
constexpr Group kGroups[] = {{"down", {0, -1}}, {"up", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

// Two markers per group, across its direction.
std::vector<Vec2> MarkerOffsets(Vec2 direction) {
  Vec2 across{direction.y * kMarkerOffset, direction.x * kMarkerOffset};
  return {across, across * -1.0f};
}

std::string LevelScene() {
  json objects = json::array();
  for (int i = 0; i < kColumns * kRows; ++i)
    objects.push_back({{"name", "Wall" + std::to_string(i)},
                       {"tag", "Wall"},
                       {"position", {Pillar(i).x, Pillar(i).y, 0}},
                       {"components", {{{"type", "BoxCollider2D"}}}}});
  for (int i = 0; i < kEnemies; ++i) {
    std::string name = "Enemy" + std::to_string(i);
    json groups = json::array(), markers = json::array();
    for (const Group& g : kGroups) {
      json points = json::array();
      int k = 0;
      for (Vec2 offset : MarkerOffsets(g.direction)) {
        std::string marker = std::string(g.name) + std::to_string(k++);
        markers.push_back({{"name", marker}, {"position", {offset.x, offset.y, 0}}});
        points.push_back(name + "/" + marker);
      }
      groups.push_back({{"name", g.name}, {"rayPoints", points}, {"direction", {g.direction.x, g.direction.y}}});
    }
    objects.push_back(
        {{"name", name},
         {"tag", "Enemy"},
         {"position", {EnemyAt(i).x, EnemyAt(i).y, 0}},
         {"components",
          {{{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}},
           {{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}},
           {{"type", "RaycastCollisions"}, {"rayCastDirections", groups}, {"rayDistance", kRayDistance}},
           {{"type", "EnemyAI"}, {"Enemy", name}, {"speed", 2}, {"raycast", name}, {"waitForEnemyMove", 0.05}}}},
         {"children", markers}});
  }
  return json{{"objects", objects}}.dump();
}

const std::string kWallTag = "Wall";

// Bare Box2D casting the same rays in the same world layout, with the same early stop.
struct RawRays {
  RawRays() : world(b2Vec2(0, rollmaze::PhysicsWorld2D::kGravity)) {
    world.SetAllowSleeping(false);
    for (int i = 0; i < kColumns * kRows; ++i) {
      b2BodyDef def;
      def.position.Set(Pillar(i).x, Pillar(i).y);
      def.userData.pointer = reinterpret_cast<uintptr_t>(&kWallTag);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (int i = 0; i < kEnemies; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position.Set(EnemyAt(i).x, EnemyAt(i).y);
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      world.CreateBody(&def)->CreateFixture(&fixture);
      for (const Group& g : kGroups) {
        Side side{{}, {g.direction.x, g.direction.y}};
        for (Vec2 offset : MarkerOffsets(g.direction))
          side.origins.push_back({EnemyAt(i).x + offset.x, EnemyAt(i).y + offset.y});
        sides.push_back(side);
      }
    }
  }
  void Frame() {
    const float length = kRayDistance + 0.001f + rollmaze::PhysicsWorld2D::kRaySlack;
    for (const Side& side : sides) {
      for (const b2Vec2& from : side.origins) {
        rollmaze::bench::NearestSolid nearest;
        world.RayCast(&nearest, from, from + length * side.direction);
        const auto* tag =
            nearest.hit ? reinterpret_cast<const std::string*>(nearest.hit->GetBody()->GetUserData().pointer) : nullptr;
        if (tag && *tag == "Wall") {
          ++walls;
          break;
        }
      }
    }
  }
  struct Side {
    std::vector<b2Vec2> origins;
    b2Vec2 direction;
  };
  b2World world;
  std::vector<Side> sides;
  long walls = 0;
};

// The level loaded as a scene, begun, with each enemy's sensor and steering at hand.
class Level {
 public:
  Level() : game_(Library(), rollmaze::GameServices{}) {
    game_.LoadSceneNow("Level");
    game_.RunFrame(0.01f);  // begins; too short for a physics step, so nothing moves
    for (int i = 0; i < kEnemies; ++i) {
      rollmaze::SceneObject* e = game_.Find("Enemy" + std::to_string(i));
      enemies_.push_back({e->GetComponent<rollmaze::RaycastCollisions>(), e->GetComponent<rollmaze::EnemyAI>()});
    }
  }
  // The enemies' share of one frame: every sensor pass, and with `steer` every steering step and
  // the routine phase that ends the corner routines.
  int Frame(bool steer) {
    int walls = 0;
    for (auto [sensor, steering] : enemies_) {
      sensor->OnFrame();
      if (steer) steering->OnFrame();
      walls += sensor->collisionUp + sensor->collisionDown + sensor->collisionLeft + sensor->collisionRight;
    }
    if (steer) game_.scheduler().RunDue();
    return walls;
  }

 private:
  static rollmaze::SceneLibrary Library() {
    rollmaze::RegisterGameComponents();
    rollmaze::SceneLibrary library;
    library.AddInline("Level", LevelScene());
    return library;
  }
  rollmaze::Game game_;
  std::vector<std::pair<rollmaze::RaycastCollisions*, rollmaze::EnemyAI*>> enemies_;
};

rollmaze::bench::Sides EnemySides(bool steer) {
  auto raw = std::make_shared<RawRays>();
  auto level = std::make_shared<Level>();
  auto walls = std::make_shared<long>(0);
  return {[raw](int) { raw->Frame(); }, [level, walls, steer](int) { *walls += level->Frame(steer); },
          [raw, walls](benchmark::State& state) {
            state.counters["walls_raw"] = double(raw->walls);
            state.counters["walls"] = double(*walls);
          }};
}

[[maybe_unused]] const auto* const kEnemySensing =
    rollmaze::bench::Ratio("BM_EnemySensing", "raw_box2d", 1.3, [] { return EnemySides(false); });
[[maybe_unused]] const auto* const kEnemiesFrame =
    rollmaze::bench::Ratio("BM_EnemiesFrame", "raw_box2d", 1.3, [] { return EnemySides(true); });

}  // namespace
