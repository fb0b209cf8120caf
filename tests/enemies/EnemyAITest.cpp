// Enemy steering: the dead-end rule, the corner routines, the sensor switches, and a run through
// a real corridor with real rays.

#include <gtest/gtest.h>

#include "EnemyScenes.h"
#include "enemies/EnemyAI.h"
#include "enemies/RaycastCollisions.h"
#include "platform/Collider2D.h"
#include "platform/PhysicsBody2D.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::BoxBetween;
using testing::Point;
using testing::SceneOf;

// With kDt, one frame at this speed covers 2 * 0.25 = 0.5 units.
constexpr float kSpeed = 2;
constexpr float kDt = 0.25f;  // exact sums of time; waits of 0.5 s end two frames later

struct Walls {
  bool up, down, left, right;
};

// The tests compare these with exact equality, so a turn must also clear the axis it leaves: up
// after moving right is (0, 2), not (2, 2).
const Vec2 kUp{0, kSpeed}, kDown{0, -kSpeed}, kLeft{-kSpeed, 0}, kRight{kSpeed, 0};

json SensorBox(const std::string& name, bool enabled) {
  return {{"name", name},
          {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"enabled", enabled}, {"size", {0.2, 0.2}}}}}};
}

// An enemy whose sensor is switched off, so that each test sets the four flags itself.
json SteeredEnemy(const json& ai) {
  // Objects are referred to by scene path, so these strings must match the name "Enemy" and the
  // children built below. A test that renames the enemy has to point them elsewhere.
  json steering = {{"type", "EnemyAI"},  {"Enemy", "Enemy"}, {"speed", kSpeed}, {"raycast", "Enemy/Sensor"},
                   {"waitForEnemyMove", 0.5}, {"enable_DisableRaycast", 1.0}, {"_Up", "Enemy/Up"},
                   {"_Down", "Enemy/Down"}, {"_Left", "Enemy/Left"}, {"_Right", "Enemy/Right"}};
  // The caller's keys replace the defaults above one by one; a key that is not given keeps its
  // default. The merge has to come before `steering` is copied into the returned object.
  steering.update(ai);
  return {{"name", "Enemy"},
          {"tag", "Enemy"},
          {"components", {{{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}}, steering}},
          {"children",
           {{{"name", "Sensor"}, {"components", {{{"type", "RaycastCollisions"}, {"enabled", false}}}}},
            SensorBox("Up", false), SensorBox("Down", false), SensorBox("Left", false), SensorBox("Right", true)}}};
}

// Order matters in the tests built on this: Start() first, because its begin step sets the
// velocity, then the test's own velocity and wall flags, then the frames under test. Wall flags
// given to Sense() last until the next call, since the disabled sensor casts no rays to overwrite
// them.
class Steering : public ::testing::Test {
 protected:
  void Start(const json& ai = json::object()) {
    t.AddScene("S", SceneOf({SteeredEnemy(ai)}));
    t.Load("S");
    t.Frames(1, kDt);  // begin: moving down
  }
  void Sense(Walls w) {
    auto& s = *t.Object("Enemy/Sensor").GetComponent<RaycastCollisions>();
    s.collisionUp = w.up;
    s.collisionDown = w.down;
    s.collisionLeft = w.left;
    s.collisionRight = w.right;
  }
  PhysicsBody2D& body() { return *t.Object("Enemy").GetComponent<PhysicsBody2D>(); }
  EnemyAI& ai() { return *t.Object("Enemy").GetComponent<EnemyAI>(); }
  Vec2 velocity() { return body().velocity(); }
  TestGame t;
};

TEST_F(Steering, StartsDownAndKeepsGoingWithoutWalls) {
  Start();
  EXPECT_EQ(velocity(), kDown);
  t.Frames(10, kDt);
  EXPECT_EQ(velocity(), kDown);
  // The first frame's physics step came before the begin step.
  EXPECT_NEAR(t.Object("Enemy").position().y, -kSpeed * 10 * kDt, 1e-3);
}

// One row of a rule table: with `walls` sensed while moving at `moving`, the velocity should
// become `expected`. How long that takes is up to the test that reads the row.
struct RuleCase {
  const char* label;
  Walls walls;
  Vec2 moving;
  Vec2 expected;
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so the spaces of the
// label are replaced. Labels must be free of other punctuation and differ within one suite.
std::string CaseName(const ::testing::TestParamInfo<RuleCase>& c) {
  std::string name = c.param.label;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

class KeptVelocity : public Steering, public ::testing::WithParamInterface<RuleCase> {};

// The flags stay set for 8 frames, or 2 s. That is four times the 0.5 s wait, so a turn wrongly
// scheduled at the start would have fired before the check.
TEST_P(KeptVelocity, OtherPatternsNeverChangeTheVelocity) {
  Start();
  body().SetVelocity(GetParam().moving);
  Sense(GetParam().walls);
  t.Frames(8, kDt);
  EXPECT_EQ(velocity(), GetParam().moving);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, KeptVelocity,
    ::testing::Values(RuleCase{"vertical corridor", {false, false, true, true}, kDown, kDown},
                      RuleCase{"horizontal corridor", {true, true, false, false}, kRight, kRight},
                      RuleCase{"open crossing", {false, false, false, false}, kLeft, kLeft},
                      RuleCase{"one wall", {false, true, false, false}, kRight, kRight},
                      RuleCase{"all four", {true, true, true, true}, kUp, kUp},
                      RuleCase{"corner but moving away", {false, true, false, true}, kUp, kUp},
                      RuleCase{"corner but stopped", {false, true, false, true}, {0, 0}, {0, 0}},
                      RuleCase{"corner along the open side", {true, false, true, false}, kRight, kRight}),
    CaseName);

class DeadEnd : public Steering, public ::testing::WithParamInterface<RuleCase> {};

// A single frame is enough here: unlike a corner turn, the dead-end rule does not wait. The last
// row starts from rest, which shows that the choice depends on the walls alone.
TEST_P(DeadEnd, SendsTheEnemyToTheOpenSideInTheSameFrame) {
  Start();
  body().SetVelocity(GetParam().moving);
  Sense(GetParam().walls);
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sides, DeadEnd,
                         ::testing::Values(RuleCase{"open left", {true, true, false, true}, kRight, kLeft},
                                           RuleCase{"open right", {true, true, true, false}, kLeft, kRight},
                                           RuleCase{"open up", {false, true, true, true}, kDown, kUp},
                                           RuleCase{"open down", {true, false, true, true}, kUp, kDown},
                                           RuleCase{"whatever the motion", {false, true, true, true}, {0, 0}, kUp}),
                         CaseName);

class Corner : public Steering, public ::testing::WithParamInterface<RuleCase> {};

// Walls below and to the right while moving right leave up as the way across, so (2, 0) becomes
// (0, 2). The same corner entered moving down gives left instead.
TEST_P(Corner, TurnsAcrossTheMotionAfterTheWait) {
  Start();
  body().SetVelocity(GetParam().moving);
  Sense(GetParam().walls);
  t.Frames(1, kDt);  // the turn is scheduled here, for 0.5 s later
  // Clearing the walls leaves just the one scheduled turn, so the change seen below can come from
  // nothing else. It also shows that the turn does not need the corner to be sensed when it fires.
  Sense({false, false, false, false});
  t.Frames(1, kDt);
  // Only 0.25 s of the 0.5 s have passed, so the old motion must still hold; the next frame
  // completes the wait.
  EXPECT_EQ(velocity(), GetParam().moving);
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), GetParam().expected);
}

// Eight rows cover four corners, each entered from its two closed sides. In the last row (2, -2)
// heads into both walls at once and could match row 1 (up) or row 5 (left); up is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, Corner,
    ::testing::Values(RuleCase{"1 right into down right", {false, true, false, true}, kRight, kUp},
                      RuleCase{"2 right into up right", {true, false, false, true}, kRight, kDown},
                      RuleCase{"3 left into down left", {false, true, true, false}, kLeft, kUp},
                      RuleCase{"4 left into up left", {true, false, true, false}, kLeft, kDown},
                      RuleCase{"5 down into down right", {false, true, false, true}, kDown, kLeft},
                      RuleCase{"6 up into up right", {true, false, false, true}, kUp, kLeft},
                      RuleCase{"7 down into down left", {false, true, true, false}, kDown, kRight},
                      RuleCase{"8 up into up left", {true, false, true, false}, kUp, kRight},
                      RuleCase{"horizontal motion wins", {false, true, false, true}, {kSpeed, -kSpeed}, kUp}),
    CaseName);

// The pending turn and the dead-end rule act independently. Frame 1 schedules up, frame 2
// redirects to left, and frame 3 completes the 0.5 s and overwrites left with up, although by then
// no wall is sensed.
TEST_F(Steering, ACornerTurnFiresEvenAfterARedirect) {
  Start();
  body().SetVelocity(kRight);
  Sense({false, true, false, true});
  t.Frames(1, kDt);
  Sense({true, true, false, true});  // a dead end meanwhile: left at once
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), kLeft);
  Sense({false, false, false, false});
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), kUp);  // the turn is not tested again
}

TEST_F(Steering, EveryFrameAtTheCornerSchedulesItsOwnTurn) {
  Start();
  body().SetVelocity(kRight);
  Sense({false, true, false, true});
  t.Frames(2, kDt);  // two turns scheduled, firing at the third and fourth frames
  Sense({false, false, false, false});
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), kUp);
  // The velocity is put back to right so that the second turn becomes visible; without this, up
  // would simply remain from the first one.
  body().SetVelocity(kRight);
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), kUp);
  body().SetVelocity(kRight);
  // Both turns are used up, so right survives these three frames. A third turn, or one that
  // repeats, would show as up.
  t.Frames(3, kDt);
  EXPECT_EQ(velocity(), kRight);
}

// Even a wait of 0 gives up the rest of the frame: the turn scheduled in one frame is applied in
// the next, so the first check still sees the old motion.
TEST_F(Steering, AZeroWaitStillTurnsInALaterFrame) {
  Start({{"waitForEnemyMove", 0}});
  body().SetVelocity(kDown);
  Sense({false, true, false, true});
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), kDown);
  Sense({false, false, false, false});
  t.Frames(1, kDt);
  EXPECT_EQ(velocity(), kLeft);
}

// Two corners and a dead end are tried for 1 s each, long enough for the 0.5 s wait. The turns
// take their size from `speed`, so at 0 they leave the enemy at rest.
TEST_F(Steering, ZeroSpeedNeverMoves) {
  Start({{"speed", 0}});
  for (Walls w : {Walls{false, true, false, true}, Walls{true, false, true, false}, Walls{false, true, true, true}}) {
    Sense(w);
    t.Frames(4, kDt);
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
  }
}

TEST_F(Steering, EnableDisableSwitchesTheSensorOnThenOff) {
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    // A new game for each starting state keeps a routine or box state of the first pass out of the
    // second.
    TestGame game;
    game.AddScene("S", SceneOf({SteeredEnemy(json::object())}));
    game.Load("S");
    game.Frames(1, kDt);
    auto& box = *game.Object("Enemy/Right").GetComponent<BoxCollider2D>();
    box.SetEnabled(before);
    auto& steering = *game.Object("Enemy").GetComponent<EnemyAI>();
    // The routine runs up to its first wait inside StartRoutine, so the box is on before any frame
    // passes. It goes off after 1 s, which is four frames; at three frames (0.75 s) it is still
    // on. The state before the call makes no difference.
    steering.StartRoutine(steering.EnableDisable_Right());
    EXPECT_TRUE(box.enabled());
    game.Frames(3, kDt);
    EXPECT_TRUE(box.enabled());
    game.Frames(1, kDt);  // 1 s
    EXPECT_FALSE(box.enabled());
  }
}

// The rows cover a dead end that also switches the right sensor, a corner left sideways, and two
// patterns that leave the motion alone. The switch is seen at once, the new velocity only after
// the 0.5 s wait.
TEST_F(Steering, ThreeWaysOpenForMove) {
  struct Case {
    Walls walls;
    Vec2 moving, expected;
    bool switchesRight;
  };
  for (const Case& c : {Case{{true, false, true, true}, kLeft, kDown, true},
                        Case{{false, true, false, true}, kUp, kLeft, false},
                        Case{{true, false, false, true}, kUp, kUp, false},
                        Case{{false, false, true, false}, kRight, kRight, false}}) {
    TestGame game;
    game.AddScene("S", SceneOf({SteeredEnemy({{"speed", kSpeed}})}));
    game.Load("S");
    game.Frames(1, kDt);
    // Disabling comes after the begin frame and stops the per-frame rules, which would otherwise
    // react to the same walls. Routines still run on the disabled component, as the turns expected
    // below show.
    game.Object("Enemy").GetComponent<EnemyAI>()->SetEnabled(false);  // only the routine steers
    auto& right = *game.Object("Enemy/Right").GetComponent<BoxCollider2D>();
    // SteeredEnemy builds this box switched on, so it must be off here for `enabled()` to tell
    // whether the routine touched it.
    right.SetEnabled(false);
    auto& s = *game.Object("Enemy/Sensor").GetComponent<RaycastCollisions>();
    s.collisionUp = c.walls.up, s.collisionDown = c.walls.down;
    s.collisionLeft = c.walls.left, s.collisionRight = c.walls.right;
    auto& b = *game.Object("Enemy").GetComponent<PhysicsBody2D>();
    b.SetVelocity(c.moving);
    auto& steering = *game.Object("Enemy").GetComponent<EnemyAI>();
    steering.StartRoutine(steering.ThreeWaysOpenForMove());
    EXPECT_EQ(right.enabled(), c.switchesRight);
    game.Frames(1, kDt);
    EXPECT_EQ(b.velocity(), c.moving);
    game.Frames(1, kDt);
    EXPECT_EQ(b.velocity(), c.expected);
  }
}

TEST_F(Steering, MissingBodyOrSensorIsLoggedOnceAndNotSteered) {
  json noBody = SteeredEnemy(json::object());
  // Index 0 is the body and index 1 the steering, in the order SteeredEnemy lists them. The first
  // enemy loses its body; the second keeps it, so index 1 below is still its EnemyAI.
  noBody["components"].erase(0);
  json noSensor = SteeredEnemy({{"raycast", nullptr}});
  noSensor["name"] = "Lost";
  for (auto& key : {"Enemy", "_Up", "_Down", "_Left", "_Right"})
    noSensor["components"][1][key] = std::string(key == std::string("Enemy") ? "Lost" : "");
  t.AddScene("S", SceneOf({noBody, noSensor}));
  t.Load("S");
  t.Frames(5, kDt);
  auto& lost = *t.Object("Lost").GetComponent<EnemyAI>();
  lost.StartRoutine(lost.EnableDisable_Up());
  t.Frames(5, kDt);
  // Comparing the whole list checks the order and that nothing repeats: ten frames pass, yet each
  // problem is logged once. The third line comes from the routine started by hand, not from the
  // per-frame steering.
  EXPECT_EQ(t.app.logs, (std::vector<std::string>{
                            "Enemy: EnemyAI has no Enemy with a PhysicsBody2D; it is not steered",
                            "Lost: EnemyAI has no raycast sensor; it is not steered",
                            "Lost: a direction sensor of EnemyAI has no BoxCollider2D; it is not switched"}));
  // A missing sensor stops the steering but not the begin step, so the enemy keeps its first
  // motion.
  EXPECT_EQ(t.Object("Lost").GetComponent<PhysicsBody2D>()->velocity(), kDown);
}

// Real rays from the enemy's centre in a corridor of unit cells: down a vertical corridor, then
// the corner (walls below and right) turns it left, and the dead end at the far left sends it
// back right.
TEST(EnemyInACorridor, TurnsAtTheCornerAndLeavesTheDeadEnd) {
  TestGame t;
  // Floor cells: column 0 from row 0 to row -3 (vertical), row -3 from column -3 to 0 (horizontal).
  std::vector<json> objects = {BoxBetween("W1", -0.5f - 1, -2.5f, -0.5f, 0.5f), BoxBetween("W2", 0.5f, -4.5f, 1.5f, 0.5f),
                  BoxBetween("W3", -4.5f, -4.5f, 0.5f, -3.5f), BoxBetween("W4", -4.5f, -2.5f, -1.5f, -1.5f),
                  BoxBetween("W5", -4.5f, -3.5f, -3.5f, -2.5f)};
  // The rays start at the centre and reach 0.6, while a wall beside the middle of a cell is 0.5
  // away. Going down, the floor at y = -3.5 is sensed from y = -2.9; the 0.05 s wait at speed 2
  // adds 0.1, so the turn comes near the row's middle at y = -3.
  json rays = json::array();
  for (auto [name, dir] : {std::pair{"up", Vec2{0, 1}}, {"down", Vec2{0, -1}}, {"left", Vec2{-1, 0}}, {"right", Vec2{1, 0}}})
    rays.push_back({{"name", name}, {"rayPoints", {"Enemy/Centre"}}, {"direction", {dir.x, dir.y}}});
  json enemy = {{"name", "Enemy"},
                {"tag", "Enemy"},
                {"components",
                 {{{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}},
                  {{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}},
                  {{"type", "RaycastCollisions"}, {"rayCastDirections", rays}, {"rayDistance", 0.6}},
                  {{"type", "EnemyAI"}, {"Enemy", "Enemy"}, {"speed", 2}, {"raycast", "Enemy"}, {"waitForEnemyMove", 0.05}}}},
                {"children", {Point("Centre", {0, 0})}}};
  objects.push_back(enemy);
  t.AddScene("S", SceneOf(objects));
  t.Load("S");
  SceneObject& e = t.Object("Enemy");
  auto& body = *e.GetComponent<PhysicsBody2D>();
  float lowest = 0, leftmost = 0;
  bool turnedLeft = false, cameBack = false;
  // 240 frames are 4 s, or 8 units of travel: about 3 down, 3 left and 2 back right. The run
  // therefore ends before the enemy reaches the corner again.
  for (int frame = 0; frame < 240; ++frame) {
    t.Frames(1, 1.0f / 60);
    Vec3 p = e.position();
    lowest = std::min(lowest, p.y);
    leftmost = std::min(leftmost, p.x);
    if (body.velocity() == Vec2{-2, 0}) turnedLeft = true;
    // Moving right counts only once left has been seen, which fixes the order of the two turns.
    if (turnedLeft && body.velocity() == Vec2{2, 0}) cameBack = true;
    // Never into a wall: the centre stays on the floor cells.
    bool inColumn = p.x > -0.2f && p.x < 0.2f && p.y > -3.2f;
    // Both bands allow 0.2 around the middle lines x = 0 and y = -3. One frame moves the enemy
    // 1/30 of a unit, so a turn that is a frame late still fits.
    bool inRow = p.y > -3.2f && p.y < -2.8f && p.x > -3.2f && p.x < 0.2f;
    ASSERT_TRUE(inColumn || inRow) << "frame " << frame << " at " << p.x << ", " << p.y;
  }
  EXPECT_TRUE(turnedLeft);
  EXPECT_TRUE(cameBack);
  EXPECT_NEAR(lowest, -3, 0.1);
  EXPECT_NEAR(leftmost, -3, 0.1);
}

}  // namespace
}  // namespace rollmaze
