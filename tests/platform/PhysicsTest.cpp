#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"

namespace rollmaze {
namespace {

constexpr float kStep = PhysicsWorld2D::kFixedStep;

// Writes "<own object>+<other object>@<frame>" for a begin and "-" for an end.
class OverlapLog : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnOverlapBegin(Collider2D& other) override { Write('+', other); }
  void OnOverlapEnd(Collider2D& other) override { Write('-', other); }

 private:
  void Write(char kind, Collider2D& other) {
    log->push_back(object().name() + kind + other.object().name() + "@" +
                   std::to_string(object().game().frameCount()));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Game game{SceneLibrary{}, GameServices{}};
  std::vector<std::string> log;

  SceneObject& Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    SceneObject& o = game.CreateObject(name);
    o.SetPosition({at.x, at.y, 0});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }
  // A dynamic ball without gravity, as the game's bodies are set up.
  SceneObject& Ball(const std::string& name, Vec2 at, float radius, Vec2 velocity = {}) {
    SceneObject& o = game.CreateObject(name);
    o.SetPosition({at.x, at.y, 0});
    auto& body = o.AddComponent<PhysicsBody2D>();
    body.SetGravityScale(0);
    body.SetVelocity(velocity);
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return o;
  }
  void Listen(SceneObject& o) { o.AddComponent<OverlapLog>().log = &log; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.RunFrame(kStep);
  }
  float X(SceneObject& o) { return o.position().x; }
};

TEST_F(PhysicsTest, TriggerOverlapBeginsAndEndsOnceOnBothSides) {
  // 0.1 per step: the ball overlaps the trigger after step 21 (x = -0.95) up to step 40 (x = 0.95).
  // Box2D judges contacts at the start of a step, so each event comes with the step after: steps
  // 22 and 42, in frames 21 and 41 (frames count from 0).
  SceneObject& ball = Ball("Ball", {-3.05f, 0}, 0.5f, {5, 0});
  SceneObject& trigger = Box("Trigger", {0, 0}, {1, 1}, true);
  Listen(ball);
  Listen(trigger);
  Frames(60);

  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Ball+Trigger@21", "Ball-Trigger@41", "Trigger+Ball@21",
                                           "Trigger-Ball@41"}));
  EXPECT_NEAR(X(ball), -3.05f + 60 * 0.1f, 1e-3f);  // a trigger stops nothing
}

TEST_F(PhysicsTest, LeavingTheWorldEndsOverlaps) {
  struct Case {
    const char* name;
    std::function<void(Game&, SceneObject& trigger, SceneObject& ball)> leave;
    bool endAtOnce;  // delivered before the next frame
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {"disable collider", [](Game&, SceneObject& t, SceneObject&) { t.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       true, {"Ball-Trigger@1", "Trigger-Ball@1"}},
      {"deactivate object", [](Game&, SceneObject& t, SceneObject&) { t.SetActive(false); }, false, {"Ball-Trigger@1"}},
      {"destroy object", [](Game& g, SceneObject& t, SceneObject&) { g.Destroy(t); }, false, {"Ball-Trigger@1"}},
      {"deactivate ball", [](Game&, SceneObject&, SceneObject& b) { b.SetActive(false); }, false, {"Trigger-Ball@1"}},
      {"destroy ball", [](Game& g, SceneObject&, SceneObject& b) { g.Destroy(b); }, false, {"Trigger-Ball@1"}},
      {"disable ball body", [](Game&, SceneObject&, SceneObject& b) { b.GetComponent<PhysicsBody2D>()->SetEnabled(false); },
       true, {"Ball-Trigger@1", "Trigger-Ball@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g{SceneLibrary{}, GameServices{}};
    std::vector<std::string> events;
    SceneObject& ball = g.CreateObject("Ball");
    ball.AddComponent<PhysicsBody2D>().SetGravityScale(0);
    ball.AddComponent<CircleCollider2D>();
    ball.AddComponent<OverlapLog>().log = &events;
    SceneObject& trigger = g.CreateObject("Trigger");
    trigger.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    trigger.AddComponent<OverlapLog>().log = &events;
    g.RunFrame(kStep);
    ASSERT_EQ(events.size(), 2u);

    events.clear();
    c.leave(g, trigger, ball);
    if (c.endAtOnce) {
      std::sort(events.begin(), events.end());
      EXPECT_EQ(events, c.ends);
    }
    // Otherwise with frame 1's step, or when the object is freed at the end of frame 1.
    g.RunFrame(kStep);
    g.RunFrame(kStep);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, c.ends);
  }
}

TEST_F(PhysicsTest, ReenabledTriggerBeginsAgain) {
  SceneObject& ball = Ball("Ball", {0, 0}, 0.5f);
  SceneObject& trigger = Box("Trigger", {0, 0}, {1, 1}, true);
  Listen(ball);
  auto* box = trigger.GetComponent<BoxCollider2D>();
  Frames(1);
  box->SetEnabled(false);
  box->SetEnabled(true);
  Frames(1);
  trigger.SetActive(false);
  trigger.SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Ball+Trigger@0", "Ball-Trigger@1", "Ball+Trigger@1",
                                           "Ball-Trigger@2", "Ball+Trigger@2"}));
}

// A coin switches its trigger off and goes away from inside its own begin event.
class Pickup : public Component {
 public:
  void OnOverlapBegin(Collider2D&) override {
    GetComponent<CircleCollider2D>()->SetEnabled(false);
    game().Destroy(object());
  }
};

TEST_F(PhysicsTest, AColliderSwitchedOffInsideItsBeginEventStillEndsInOrder) {
  SceneObject& ball = Ball("Ball", {0, 0}, 0.5f);
  SceneObject& coin = game.CreateObject("Coin");
  coin.AddComponent<CircleCollider2D>().SetIsTrigger(true);
  coin.AddComponent<Pickup>();
  Listen(ball);
  Listen(coin);
  Frames(3);
  EXPECT_EQ(game.Find("Coin"), nullptr);
  // The end queued by the switch-off waits until the begin has reached both sides.
  ASSERT_EQ(log.size(), 4u);
  std::sort(log.begin(), log.begin() + 2);
  std::sort(log.begin() + 2, log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"Ball+Coin@0", "Coin+Ball@0", "Ball-Coin@0", "Coin-Ball@0"}));
}

TEST_F(PhysicsTest, RaycastReportsTheFirstSolidColliderWithinReach) {
  Box("Wall", {5.5f, 0}, {1, 4});         // faces at x = 5 and 6
  Box("Far", {8.5f, 0}, {1, 4});          // faces at x = 8 and 9
  Box("Coin", {2.5f, 3}, {1, 1}, true);   // a trigger on the ray y = 3
  Box("Crate", {2.5f, -3}, {1, 1});       // a solid box on the ray y = -3
  Box("Wide", {5.5f, 3}, {1, 1});
  Box("Wide2", {5.5f, -3}, {1, 1});
  SceneObject& enemy = game.CreateObject("Enemy");
  enemy.SetPosition({2, 6, 0});
  enemy.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  Box("Back", {5.5f, 6}, {1, 1});
  Frames(1);

  struct Case {
    const char* name;
    Vec2 origin, direction;
    float distance;
    const char* hit;  // "" for none
    float hitDistance;
    Vec2 normal;
  };
  const Case cases[] = {
      {"wall at exactly the length", {0, 0}, {1, 0}, 5, "Wall", 5, {-1, 0}},
      {"wall 0.01 beyond the length", {0, 0}, {1, 0}, 4.99f, "", 0, {}},
      {"direction need not be normalised", {0, 0}, {10, 0}, 5, "Wall", 5, {-1, 0}},
      {"zero direction", {0, 0}, {0, 0}, 5, "", 0, {}},
      {"origin inside a collider", {5.5f, 0}, {1, 0}, 10, "Far", 2.5f, {-1, 0}},
      {"from the far side", {12, 0}, {-1, 0}, 10, "Far", 3, {1, 0}},
      {"a trigger does not hide the wall", {0, 3}, {1, 0}, 10, "Wide", 5, {-1, 0}},
      {"a solid box hides the wall", {0, -3}, {1, 0}, 10, "Crate", 2, {-1, 0}},
      {"a circle hides the wall", {0, 6}, {1, 0}, 10, "Enemy", 1.5f, {-1, 0}},
      {"origin inside a circle", {2, 6}, {1, 0}, 10, "Back", 3, {-1, 0}},
      {"negative length", {0, 0}, {1, 0}, -1, "", 0, {}},
      {"upwards", {8.5f, -10}, {0, 1}, 8.1f, "Far", 8, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit = game.physics().Raycast(c.origin, c.direction, c.distance);
    if (!*c.hit) {
      EXPECT_FALSE(hit) << hit.collider->object().name();
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name(), c.hit);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-4f);
    Vec2 dir = Normalized(c.direction);
    EXPECT_NEAR(hit.point.x, c.origin.x + dir.x * c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.origin.y + dir.y * c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
  }

  // A disabled collider is not hit; the ray reaches what was behind it.
  enemy.GetComponent<CircleCollider2D>()->SetEnabled(false);
  RaycastHit hit = game.physics().Raycast({0, 6}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->object().name(), "Back");
}

TEST_F(PhysicsTest, MovePositionIsStoppedByWallsAndKeepsTheVelocity) {
  SceneObject& ball = Ball("Ball", {0, 0}, 0.5f);
  SceneObject& wall = Box("Wall", {2.5f, 0}, {1, 10});  // face at x = 2
  Listen(wall);
  auto* body = ball.GetComponent<PhysicsBody2D>();

  body->MovePosition({1, 1});
  body->SetVelocity({0, 0.5f});
  Frames(1);
  EXPECT_NEAR(ball.position().x, 1, 1e-4f);
  EXPECT_NEAR(ball.position().y, 1, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 0, 1e-6f);
  EXPECT_NEAR(body->velocity().y, 0.5f, 1e-6f);

  body->SetVelocity({0, 0});
  body->MovePosition({2.8f, 1});  // would put the ball into the wall
  Frames(1);
  EXPECT_NEAR(ball.position().x, 1.5f, 0.02f);
  EXPECT_LT(ball.position().x, 1.5f + 0.001f);
  EXPECT_NEAR(ball.position().y, 1, 1e-3f);
  EXPECT_NEAR(Length(body->velocity()), 0, 1e-6f);
  Frames(5);
  EXPECT_NEAR(ball.position().x, 1.5f, 0.02f) << "the ball stays where the wall stopped it";
  EXPECT_TRUE(log.empty()) << "solid pairs report no overlaps";
}

TEST_F(PhysicsTest, FastBodiesDoNotTunnelThroughThinWalls) {
  // 90 units per second: 1.8 units per step against walls 0.05 thick.
  SceneObject& ball = Ball("Ball", {0, 0}, 0.1f, {90, 0});
  Box("Thin", {1.025f, 0}, {0.05f, 4});
  SceneObject& box = game.CreateObject("Crate");
  auto& body = box.AddComponent<PhysicsBody2D>();
  body.SetGravityScale(0);
  body.SetVelocity({0, -90});
  box.SetPosition({-5, 0, 0});
  box.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.2f});
  Box("Floor", {-5, -1.025f}, {4, 0.05f});
  Frames(20);
  EXPECT_LT(X(ball), 1 - 0.1f + 0.01f);
  EXPECT_GT(X(ball), 0.5f);
  EXPECT_GT(box.position().y, -1 + 0.1f - 0.01f);
  EXPECT_LT(box.position().y, -0.5f);
}

TEST_F(PhysicsTest, InactiveObjectsTakeNoPart) {
  SceneObject& ball = Ball("Ball", {0, 0}, 0.5f, {5, 0});
  SceneObject& gate = game.CreateObject("Gate");
  gate.SetActive(false);
  gate.SetPosition({3, 0, 0});
  auto& gateBody = gate.AddComponent<PhysicsBody2D>();
  gateBody.SetBodyType(BodyType::Static);
  gate.AddComponent<BoxCollider2D>().SetSize({1, 4});
  SceneObject& sensor = Box("Sensor", {1, 0}, {1, 1}, true);
  sensor.SetActive(false);
  Listen(ball);

  Frames(1);
  EXPECT_FALSE(game.physics().Raycast({0, 0}, {1, 0}, 10));
  Frames(49);  // 5 units: through where the gate would be
  EXPECT_NEAR(X(ball), 5, 1e-3f);
  EXPECT_TRUE(log.empty());

  // Moved while inactive: it joins where its object is now, and the ball runs into it.
  gate.SetPosition({7, 0, 0});
  gate.SetActive(true);
  RaycastHit hit = game.physics().Raycast({0, 1.5f}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->object().name(), "Gate");
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
  Frames(40);
  EXPECT_NEAR(X(ball), 6, 0.02f);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsAndBodies) {
  // A static collider moved and scaled by code.
  SceneObject& wall = Box("Wall", {5, 0}, {1, 1});
  wall.SetPosition({8, 0, 0});
  wall.SetLocalScale({4, 2, 1});
  Frames(1);
  RaycastHit hit = game.physics().Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 6, 1e-4f);
  Bounds2D bounds = wall.GetComponent<BoxCollider2D>()->WorldBounds();
  EXPECT_NEAR(bounds.minX, 6, 1e-5f);
  EXPECT_NEAR(bounds.maxX, 10, 1e-5f);
  EXPECT_NEAR(bounds.minY, -1, 1e-5f);
  EXPECT_NEAR(bounds.maxY, 1, 1e-5f);

  // A child's collider belongs to the ball's body and moves with it.
  SceneObject& ball = Ball("Ball", {0, 10}, 0.5f, {5, 0});
  SceneObject& sensor = game.CreateObject("Sensor", &ball);
  sensor.SetLocalPosition({1, 0, 0});
  auto& box = sensor.AddComponent<BoxCollider2D>();
  box.SetSize({0.5f, 0.5f});
  box.SetOffset({0.25f, 0});
  EXPECT_EQ(box.attachedBody(), ball.GetComponent<PhysicsBody2D>());
  Frames(10);  // 1 unit
  EXPECT_NEAR(X(ball), 1, 1e-4f);
  EXPECT_NEAR(X(sensor), 2, 1e-4f);
  hit = game.physics().Raycast({1, 10}, {1, 0}, 20);  // from inside the ball, which is skipped
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &box);
  EXPECT_NEAR(hit.distance, 1, 1e-4f);
  EXPECT_NEAR(box.WorldBounds().minX, 2, 1e-4f);

  // Moved by code: the body jumps there and goes on from there.
  ball.SetPosition({-10, 10, 0});
  Frames(1);
  EXPECT_NEAR(X(ball), -9.9f, 1e-4f);
  EXPECT_NEAR(ball.GetComponent<PhysicsBody2D>()->velocity().x, 5, 1e-5f);
}

// A level scaled onto the board, as the play scene's levels are: its walls and triggers enter the
// world at the scaled sizes, and the ball, scaled the same, is stopped by the scaled wall's face.
TEST_F(PhysicsTest, AScaledLevelsCollidersHaveTheScaledSizesInTheWorld) {
  SceneObject& level = game.CreateObject("Level");
  level.SetPosition({1, -1, 0});
  level.SetLocalScale({0.5f, 0.5f, 1});
  SceneObject& wall = Box("Wall", {0, 0}, {3, 1});
  wall.SetParent(level);
  wall.SetLocalPosition({2, 0, 0});
  SceneObject& coin = game.CreateObject("Coin", &level);
  coin.SetLocalPosition({-2, 2, 0});
  auto& trigger = coin.AddComponent<CircleCollider2D>();
  trigger.SetRadius(0.4f);
  trigger.SetIsTrigger(true);
  SceneObject& ball = Ball("Ball", {-1, -1}, 0.33f, {2, 0});
  ball.SetLocalScale(level.localScale());
  Frames(1);

  struct Shape {
    b2Vec2 centre;
    float halfX, halfY;  // the circle's radius in both
  };
  std::vector<Shape> shapes;
  for (b2Body* body = game.physics().world().GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box = f->GetAABB(0);
      shapes.push_back({box.GetCenter(), box.GetExtents().x, box.GetExtents().y});
    }
  auto find = [&](b2Vec2 centre) {
    auto it = std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
      return std::fabs(s.centre.x - centre.x) < 0.05f && std::fabs(s.centre.y - centre.y) < 0.05f;
    });
    return it == shapes.end() ? Shape{{0, 0}, -1, -1} : *it;
  };
  // Box2D pads every box by its skin; the padding is far below the differences that matter.
  constexpr float kSkin = 0.02f;
  Shape w = find({2, -1});
  EXPECT_NEAR(w.halfX, 0.75f, kSkin);
  EXPECT_NEAR(w.halfY, 0.25f, kSkin);
  Shape c = find({0, 0});
  EXPECT_NEAR(c.halfX, 0.2f, kSkin);
  Shape b = find({-1 + 2 * kStep, -1});
  EXPECT_NEAR(b.halfX, 0.165f, kSkin);
  RaycastHit hit = game.physics().Raycast({0, -1}, {1, 0}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->object().name(), "Wall");
  EXPECT_NEAR(hit.point.x, 1.25f, 1e-4f);

  Frames(120);
  EXPECT_NEAR(X(ball), 1.25f - 0.165f, 0.01f);
}

TEST_F(PhysicsTest, CollidersFollowTheirAncestorsAndNewParents) {
  SceneObject& group = game.CreateObject("Group");
  SceneObject& wall = Box("Wall", {5, 0}, {1, 1});
  wall.SetParent(group);
  SceneObject& other = game.CreateObject("Other");
  other.SetPosition({0, 3, 0});
  Frames(1);
  auto nearX = [&](Vec2 from) { return game.physics().Raycast(from, {1, 0}, 20).point.x; };
  EXPECT_NEAR(nearX({0, 0}), 4.5f, 1e-4f);

  group.SetPosition({2, 0, 0});  // two links up the chain: only the ancestor was written
  Frames(1);
  EXPECT_NEAR(nearX({0, 0}), 6.5f, 1e-4f);

  group.SetLocalScale({1, 1, 1});  // a write of the same value leaves the wall where it is
  Frames(1);
  EXPECT_NEAR(nearX({0, 0}), 6.5f, 1e-4f);

  wall.SetParent(other);  // keeps its local place, so it moves with its new parent
  Frames(1);
  EXPECT_FALSE(game.physics().Raycast({0, 0}, {1, 0}, 20));
  EXPECT_NEAR(nearX({0, 3}), 4.5f, 1e-4f);
}

TEST_F(PhysicsTest, ABodyBelowAMovingBodyIsCarriedAlong) {
  SceneObject& carrier = Ball("Carrier", {0, 20}, 0.5f, {5, 0});
  SceneObject& rider = game.CreateObject("Rider", &carrier);
  rider.SetLocalPosition({0, 3, 0});
  rider.AddComponent<PhysicsBody2D>().SetGravityScale(0);
  rider.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  for (int frames : {1, 10, 10}) {
    Frames(frames);
    RaycastHit hit = game.physics().Raycast({-10, 23}, {1, 0}, 30);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, rider.GetComponent<CircleCollider2D>());
    // The rider's body is placed from its object before each step, so it trails by one step.
    float oneStep = 5 * PhysicsWorld2D::kFixedStep;
    EXPECT_NEAR(hit.point.x, X(carrier) - oneStep - 0.5f, 1e-3f) << "after " << frames << " more frames";
  }
  EXPECT_NEAR(X(carrier), 2.1f, 1e-3f);
}

TEST_F(PhysicsTest, SceneFilesSetUpBodiesAndColliders) {
  RegisterPhysicsComponents();
  game.library().AddInline("S", R"({"objects": [
    {"name": "Enemy", "position": [1, 2, 0], "components": [
      {"type": "PhysicsBody2D", "bodyType": "Kinematic", "gravityScale": 0, "fixedRotation": false,
       "linearDamping": 0.5, "bullet": true},
      {"type": "CircleCollider2D", "radius": 0.25, "offset": [0.5, 0]},
      {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 3], "enabled": false}]}]})");
  game.LoadSceneNow("S");
  SceneObject& enemy = *game.Find("Enemy");
  auto* body = enemy.GetComponent<PhysicsBody2D>();
  auto* circle = enemy.GetComponent<CircleCollider2D>();
  auto* box = enemy.GetComponent<BoxCollider2D>();
  ASSERT_TRUE(body && circle && box);
  EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
  EXPECT_EQ(body->gravityScale(), 0);
  EXPECT_FALSE(body->fixedRotation());
  EXPECT_EQ(circle->radius(), 0.25f);
  EXPECT_EQ(circle->offset(), (Vec2{0.5f, 0}));
  EXPECT_EQ(circle->shape(), ColliderShape::Circle);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), (Vec2{2, 3}));
  EXPECT_EQ(circle->WorldBounds(), (Bounds2D{1.25f, 1.75f, 1.75f, 2.25f}));

  body->SetVelocity({1, 0});
  Frames(1);
  EXPECT_NEAR(enemy.position().x, 1.02f, 1e-5f) << "kinematic bodies ignore gravity and keep their speed";
  RaycastHit hit = game.physics().Raycast({0, 2}, {1, 0}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, circle);
  EXPECT_NEAR(hit.distance, 1.27f, 1e-4f);
}

}  // namespace
}  // namespace rollmaze
