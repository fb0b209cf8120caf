// One physics frame of a maze-sized world: 500 static boxes, 20 moving balls (half of them running
// into boxes and resting against them) and 200 short ray casts, through the platform and through
// bare Box2D built the same way (a static body per box, no sleeping, the same step).
// Goal: the platform's frame costs at most 1.2x bare Box2D's; the platform's own work (noticing
// what code moved, writing positions back, events, the ray callback) must stay small beside the
// simulation. BM_PlatformPhysicsMovedFrame also moves some boxes by code every frame, so the
// platform takes its path for transforms written since the last step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/RawRayCast.h"
#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"

namespace {

using rollmaze::Vec2;

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kBalls = 20;
constexpr int kRays = 200;
constexpr int kFramesPerTurn = 50;
constexpr float kStep = rollmaze::PhysicsWorld2D::kFixedStep;

Vec2 BoxCentre(int i) { return {2.0f * (i % kColumns), 2.0f * (i / kColumns)}; }

// Even balls run along the corridors between rows; odd ones cross the rows and hit boxes.
Vec2 BallStart(int i) {
  return i % 2 == 0 ? Vec2{1.0f + i, 2.0f * (i % kRows) + 1} : Vec2{2.0f * i + 0.1f, 2.0f * (i % kRows) + 1};
}
Vec2 BallVelocity(int i, int frame) {
  float sign = (frame / kFramesPerTurn) % 2 == 0 ? 1.0f : -1.0f;
  return i % 2 == 0 ? Vec2{3 * sign, 0} : Vec2{0, 3 * sign};
}

struct Ray {
  Vec2 origin, direction;
};
std::vector<Ray> Rays() {
  const Vec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i)
    rays.push_back({{0.37f * i, 2.0f * (i % kRows) + 1}, directions[i % 4]});
  return rays;
}
constexpr float kRayLength = 1.5f;

// Every kMovedEvery-th box is moved by code each frame in the "moved" pair: a sliding door, as game
// code writes transforms. The platform must then notice which colliders moved (its slow path).
constexpr int kMovedEvery = 25;
float MovedOffset(int frame) { return 0.01f * float(frame % 20); }

// Bare Box2D: the same bodies, the same steps, the same rays.
struct RawWorld {
  RawWorld() : world(b2Vec2(0, rollmaze::PhysicsWorld2D::kGravity)) {
    world.SetAllowSleeping(false);
    for (int i = 0; i < kColumns * kRows; ++i) {
      b2BodyDef def;
      def.position.Set(BoxCentre(i).x, BoxCentre(i).y);
      b2PolygonShape box;
      box.SetAsBox(0.25f, 0.25f);
      boxes.push_back(world.CreateBody(&def));
      boxes.back()->CreateFixture(&box, 0);
    }
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(BallStart(i).x, BallStart(i).y);
      def.fixedRotation = true;
      def.gravityScale = 0;
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      balls.push_back(world.CreateBody(&def));
      balls.back()->CreateFixture(&circle, 1);
    }
  }
  void Frame(int frame, bool move) {
    if (frame % kFramesPerTurn == 0)
      for (int i = 0; i < kBalls; ++i) {
        Vec2 v = BallVelocity(i, frame);
        balls[i]->SetLinearVelocity({v.x, v.y});
      }
    if (move)
      for (int i = 0; i < kColumns * kRows; i += kMovedEvery)
        boxes[i]->SetTransform({BoxCentre(i).x + MovedOffset(frame), BoxCentre(i).y}, 0);
    world.Step(kStep, 8, 3);
    for (const Ray& r : rays) {
      rollmaze::bench::NearestSolid nearest;
      b2Vec2 from(r.origin.x, r.origin.y);
      world.RayCast(&nearest, from, from + kRayLength * b2Vec2(r.direction.x, r.direction.y));
      hits += nearest.hit != nullptr;
    }
  }
  b2World world;
  std::vector<b2Body*> boxes, balls;
  const std::vector<Ray> rays = Rays();
  long hits = 0;
};

// The same world built from scene objects and stepped by the platform.
struct PlatformWorld {
  PlatformWorld() {
    // Built inactive and then shown, as a loaded scene is: colliders join with their final sizes.
    rollmaze::SceneObject& maze = game.CreateObject("Maze");
    maze.SetActive(false);
    for (int i = 0; i < kColumns * kRows; ++i) {
      rollmaze::SceneObject& wall = game.CreateObject("Wall", &maze);
      wall.SetPosition({BoxCentre(i).x, BoxCentre(i).y, 0});
      wall.AddComponent<rollmaze::BoxCollider2D>().SetSize({0.5f, 0.5f});
      walls.push_back(&wall);
    }
    for (int i = 0; i < kBalls; ++i) {
      rollmaze::SceneObject& ball = game.CreateObject("Ball", &maze);
      ball.SetPosition({BallStart(i).x, BallStart(i).y, 0});
      auto& body = ball.AddComponent<rollmaze::PhysicsBody2D>();
      body.SetGravityScale(0);
      ball.AddComponent<rollmaze::CircleCollider2D>().SetRadius(0.3f);
      balls.push_back(&body);
    }
    maze.SetActive(true);
  }
  void Frame(int frame, bool move) {
    if (frame % kFramesPerTurn == 0)
      for (int i = 0; i < kBalls; ++i) balls[i]->SetVelocity(BallVelocity(i, frame));
    if (move)
      for (int i = 0; i < kColumns * kRows; i += kMovedEvery)
        walls[size_t(i)]->SetPosition({BoxCentre(i).x + MovedOffset(frame), BoxCentre(i).y, 0});
    rollmaze::PhysicsWorld2D& physics = game.physics();
    physics.Step(kStep);
    for (const Ray& r : rays) hits += physics.Raycast(r.origin, r.direction, kRayLength).collider != nullptr;
  }
  rollmaze::Game game{rollmaze::SceneLibrary{}, rollmaze::GameServices{}};
  std::vector<rollmaze::SceneObject*> walls;
  std::vector<rollmaze::PhysicsBody2D*> balls;
  const std::vector<Ray> rays = Rays();
  long hits = 0;
};

rollmaze::bench::Sides PhysicsSides(bool move) {
  auto raw = std::make_shared<RawWorld>();
  auto platform = std::make_shared<PlatformWorld>();
  return {[raw, move](int frame) { raw->Frame(frame, move); },
          [platform, move](int frame) { platform->Frame(frame, move); },
          [raw, platform](benchmark::State& state) {
            state.counters["hits_raw"] = double(raw->hits);
            state.counters["hits"] = double(platform->hits);
            state.counters["contacts"] = platform->game.physics().world().GetContactCount();
          }};
}

[[maybe_unused]] const auto* const kPhysicsFrame = rollmaze::bench::Ratio(
    "BM_PlatformPhysicsFrame", "raw_box2d", 1.2, [] { return PhysicsSides(false); });
[[maybe_unused]] const auto* const kPhysicsMovedFrame = rollmaze::bench::Ratio(
    "BM_PlatformPhysicsMovedFrame", "raw_box2d", 1.2, [] { return PhysicsSides(true); });

}  // namespace
