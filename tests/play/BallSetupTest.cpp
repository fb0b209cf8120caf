// The ball as a level carries it: DragPlayer on the ball with the ball's only collider of its own
// (a trigger), the solid circle and the four sensors on children, and the sensors' PlayerController
// on a child without colliders, so that one finish reaction decides between prompt and win.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/PreferenceStore.h"
#include "play/StoreKeys.h"
#include "play/WallSensor.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::Block;
using testing::CameraObject;
using testing::SceneOf;
using testing::ScreenAt;
using testing::UiObject;

constexpr float kStep = PhysicsWorld2D::kFixedStep;

json Sensor(const std::string& name, Vec2 at, Vec2 size) {
  json sensor = {{"type", name + "Collision"}, {"pController", "Ball/Controller"}};
  const std::pair<const char*, const char*> fields[] = {
      {"Left", "left_Coll"}, {"Right", "right_Coll"}, {"Up", "up_Coll"}, {"Down", "down_Coll"}};
  for (const auto& [other, field] : fields)
    if (name != other) sensor[field] = std::string("Ball/") + other;
  return {{"name", name},
          {"position", {at.x, at.y, 0}},
          {"components",
           {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", true}}, sensor}}};
}

json LevelBall() {
  const Vec2 across{0.16f, 0.4f}, along{0.4f, 0.16f};
  return {{"name", "Ball"},
          {"components",
           {{{"type", "PhysicsBody2D"}, {"gravityScale", 0}},
            {{"type", "CircleCollider2D"}, {"radius", 0.38}, {"isTrigger", true}},
            {{"type", "DragPlayer"}}}},
          {"children",
           {{{"name", "Solid"}, {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.35}}}}},
            {{"name", "Controller"},
             {"components", {{{"type", "PlayerController"}, {"player", "Ball"}}}}},
            Sensor("Left", {-0.47f, 0}, across), Sensor("Right", {0.47f, 0}, across),
            Sensor("Up", {0, 0.47f}, along), Sensor("Down", {0, -0.47f}, along)}}};
}

// A corridor one unit wide along x, closed at x = 4.5, with the finish at x = 3 on the way.
class Corridor {
 public:
  // The finish halfway along, or parked out of reach.
  explicit Corridor(bool finishOnTheWay = true) {
    Vec2 finish = finishOnTheWay ? Vec2{3, 0} : Vec2{3, 20};
    t.AddScene("Corridor", SceneOf({CameraObject(), UiObject(), LevelBall(),
                                    Block("Top", "Wall", {2.5f, 1}, {7, 1}),
                                    Block("Bottom", "Wall", {2.5f, -1}, {7, 1}),
                                    Block("End", "Wall", {5, 0}, {1, 2}),
                                    Block("Finish", "Finish", finish, {0.5f, 0.5f}, true)}));
    t.Load("Corridor");
    t.Frames(2, kStep);
  }
  // Drags from the ball's centre to `x` in steps of a tenth of a unit.
  void DragTo(float x) {
    t->input().SetTouch(ScreenAt(t.game(), {0, 0}), TouchPhase::Began);
    t.Frames(1, kStep);
    for (float at = 0.1f; at < x + 0.05f; at += 0.1f) {
      t->input().SetTouch(ScreenAt(t.game(), {at, 0}), TouchPhase::Moved);
      t.Frames(1, kStep);
    }
    t->input().SetTouch(ScreenAt(t.game(), {x, 0}), TouchPhase::Ended);
    t.Frames(3, kStep);
  }

  TestGame t;
};

TEST(BallSetup, DraggedBallStopsAtTheCorridorsEnd) {
  Corridor level(false);
  level.DragTo(8);
  float x = level.t.Object("Ball").position().x;
  EXPECT_GT(x, 4.1f);
  EXPECT_LT(x, 4.16f);
  EXPECT_TRUE(level.t.Object("Ball/Up").GetComponent<WallSensor>()->touching);
}

TEST(BallSetup, OneFinishReactionDecides) {
  struct Case {
    std::optional<int32_t> ratePanel;
    bool prompt;
  };
  // 5 is DragPlayer's threshold; 4, PlayerController's, must not matter here.
  const Case cases[] = {{std::nullopt, false}, {5, true}, {4, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratePanel.value_or(-1));
    Corridor level;
    if (c.ratePanel) level.t.prefs().SetInt(StoreKeys::kRatePanel, *c.ratePanel);
    level.DragTo(8);
    level.t.RunFor(1.5f);
    EXPECT_EQ(level.t.app.logs, std::vector<std::string>{std::to_string(c.ratePanel.value_or(0))});
    EXPECT_EQ(level.t.Object("UI/RatePanel").activeSelf(), c.prompt);
    EXPECT_EQ(level.t.Object("UI/WinPanel").activeSelf(), !c.prompt);
    EXPECT_EQ(level.t.prefs().GetInt(StoreKeys::kAds, 0), c.prompt ? 0 : 1);
  }
}

}  // namespace
}  // namespace rollmaze
