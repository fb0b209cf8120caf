// One physics frame of a maze-sized world: 500 static boxes, 20 moving balls (half of them running
// into boxes and resting against them) and 200 short ray casts, through the platform and through
// bare Box2D built the same way (a static body per box, no sleeping, the same step).
// Goal: BM_PlatformPhysicsFrame costs at most 1.2x BM_RawBox2DPhysicsFrame; the platform's own
// work (noticing what code moved, writing positions back, events, the ray callback) must stay
// small beside the simulation. BM_PlatformPhysicsFrame's counter "x_raw_box2d" is that ratio
// against the baseline run just before it.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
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

void BM_RawBox2DPhysicsFrame(benchmark::State& state) {
  b2World world(b2Vec2(0, rollmaze::PhysicsWorld2D::kGravity));
  world.SetAllowSleeping(false);
  for (int i = 0; i < kColumns * kRows; ++i) {
    b2BodyDef def;
    def.position.Set(BoxCentre(i).x, BoxCentre(i).y);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  std::vector<b2Body*> balls;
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
  const std::vector<Ray> rays = Rays();
  int hits = 0;
  const double seconds = rollmaze::bench::TimedLoop(state, [&](int frame) {
    if (frame % kFramesPerTurn == 0)
      for (int i = 0; i < kBalls; ++i) {
        Vec2 v = BallVelocity(i, frame);
        balls[i]->SetLinearVelocity({v.x, v.y});
      }
    world.Step(kStep, 8, 3);
    for (const Ray& r : rays) {
      rollmaze::bench::NearestSolid nearest;
      b2Vec2 from(r.origin.x, r.origin.y);
      world.RayCast(&nearest, from, from + kRayLength * b2Vec2(r.direction.x, r.direction.y));
      hits += nearest.hit != nullptr;
    }
  });
  state.counters["hits_per_frame"] = state.iterations() ? double(hits) / state.iterations() : 0;
  state.counters["contacts"] = world.GetContactCount();
  rollmaze::bench::RecordBaseline("raw_box2d", seconds);
}
BENCHMARK(BM_RawBox2DPhysicsFrame)->UseRealTime();

void BM_PlatformPhysicsFrame(benchmark::State& state) {
  rollmaze::Game game{rollmaze::SceneLibrary{}, rollmaze::GameServices{}};
  // Built inactive and then shown, as a loaded scene is: colliders join with their final sizes.
  rollmaze::SceneObject& maze = game.CreateObject("Maze");
  maze.SetActive(false);
  for (int i = 0; i < kColumns * kRows; ++i) {
    rollmaze::SceneObject& wall = game.CreateObject("Wall", &maze);
    wall.SetPosition({BoxCentre(i).x, BoxCentre(i).y, 0});
    wall.AddComponent<rollmaze::BoxCollider2D>().SetSize({0.5f, 0.5f});
  }
  std::vector<rollmaze::PhysicsBody2D*> balls;
  for (int i = 0; i < kBalls; ++i) {
    rollmaze::SceneObject& ball = game.CreateObject("Ball", &maze);
    ball.SetPosition({BallStart(i).x, BallStart(i).y, 0});
    auto& body = ball.AddComponent<rollmaze::PhysicsBody2D>();
    body.SetGravityScale(0);
    ball.AddComponent<rollmaze::CircleCollider2D>().SetRadius(0.3f);
    balls.push_back(&body);
  }
  maze.SetActive(true);
  const std::vector<Ray> rays = Rays();
  rollmaze::PhysicsWorld2D& physics = game.physics();
  int hits = 0;
  const double seconds = rollmaze::bench::TimedLoop(state, [&](int frame) {
    if (frame % kFramesPerTurn == 0)
      for (int i = 0; i < kBalls; ++i) balls[i]->SetVelocity(BallVelocity(i, frame));
    physics.Step(kStep);
    for (const Ray& r : rays) hits += physics.Raycast(r.origin, r.direction, kRayLength).collider != nullptr;
  });
  state.counters["hits_per_frame"] = state.iterations() ? double(hits) / state.iterations() : 0;
  state.counters["contacts"] = physics.world().GetContactCount();
  rollmaze::bench::ReportRatio(state, "raw_box2d", seconds);
}
BENCHMARK(BM_PlatformPhysicsFrame)->UseRealTime();

}  // namespace
