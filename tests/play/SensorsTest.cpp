// The four wall sensors: the flag each keeps, and when the pattern of the four flags stops the
// ball. The walls are real colliders moved onto and off a sensor.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/SceneError.h"
#include "play/PlayerController.h"
#include "play/WallSensor.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::BallObject;
using testing::Block;
using testing::BodyAt;
using testing::CameraObject;
using testing::SceneOf;
using testing::SensorChildren;

constexpr float kStep = PhysicsWorld2D::kFixedStep;
constexpr Vec2 kFar{20, 20};

// The values index kSideNames, kSensorCentres and every array of four flags in this file, and they
// are the bit numbers of the patterns in StopTable. A change of order has to be made in all of
// them.
enum Side { kLeft, kRight, kUp, kDown };
const char* const kSideNames[] = {"Left", "Right", "Up", "Down"};
// Offsets from the ball's centre. They have to agree with where SensorChildren puts the sensors,
// or PutWall would miss them.
const Vec2 kSensorCentres[] = {{-0.45f, 0}, {0.45f, 0}, {0, 0.45f}, {0, -0.45f}};

const json kController = {{"type", "PlayerController"}, {"player", "Ball"}};

// A ball with the four sensors and its controller (on the ball, or on an object "Controller"
// of its own), and walls parked far away.
class SensorBall {
 public:
  // All walls share one tag and start at kFar, out of reach of the sensors. With controllerApart
  // the sensors refer to the object "Controller", which a test can then destroy while the ball
  // lives on.
  explicit SensorBall(int walls = 1, const std::string& wallTag = "Wall",
                      bool controllerApart = false) {
    std::vector<json> objects = {CameraObject()};
    if (controllerApart) {
      objects.push_back(BallObject({0, 0}, json::array(), SensorChildren("Controller")));
      objects.push_back({{"name", "Controller"}, {"components", json::array({kController})}});
    } else {
      objects.push_back(BallObject({0, 0}, json::array({kController}), SensorChildren("Ball")));
    }
    for (int i = 0; i < walls; ++i)
      objects.push_back(Block("Wall" + std::to_string(i), wallTag, kFar, {0.1f, 0.1f}));
    t.AddScene("Sensors", SceneOf(objects));
    t.Load("Sensors");
    // Start-up is over after these frames, so flags and velocities that a test writes later are
    // not mixed up with it.
    t.Frames(2, kStep);
    body = BodyAt(t.game(), "Ball");
  }

  // The reference leads into the live sensor, so tests can set a flag as well as read it, without
  // moving a wall.
  bool& Flag(Side side) {
    return t.Object(std::string("Ball/") + kSideNames[side]).GetComponent<WallSensor>()->touching;
  }
  // Puts a wall on a sensor's centre, or parks it; the overlap changes in the next frame.
  void PutWall(int wall, Side side) {
    // The ball may have drifted since the scene was loaded, so the target is worked out from where
    // it is now.
    Vec3 ball = t.Object("Ball").position();
    Vec2 at = kSensorCentres[side];
    t.Object("Wall" + std::to_string(wall)).SetPosition({ball.x + at.x, ball.y + at.y, 0});
    t.Frames(1, kStep);
  }
  // Ends the overlap by moving the wall back to kFar, and like PutWall it runs the one frame in
  // which the sensor notices.
  void ParkWall(int wall) {
    t.Object("Wall" + std::to_string(wall)).SetPosition({kFar.x, kFar.y, 0});
    t.Frames(1, kStep);
  }

  TestGame t;
  PhysicsBody2D* body = nullptr;
};

struct StopRow {
  Side side;
  // True for the start of an overlap with a wall, false for its end.
  bool begin;
  std::array<bool, 4> flags;  // Left, Right, Up, Down; the running sensor's own entry unused
};

// Every flag pattern that stops the ball; any other leaves it moving.
const StopRow kStopRows[] = {
    {kLeft, true, {false, false, true, true}},    {kLeft, false, {false, true, false, false}},
    {kRight, true, {false, false, true, true}},   {kRight, false, {true, false, false, false}},
    {kUp, true, {true, true, false, false}},      {kUp, false, {false, false, false, true}},
    {kDown, true, {true, true, false, false}},    {kDown, false, {false, false, true, false}},
};

// Looks for a row with the same side, event and other three flags. Left beginning with Up and Down
// set and Right clear matches the first row, so the ball stops; with Right set as well no row
// matches and it goes on.
bool ExpectStop(Side side, bool begin, const std::array<bool, 4>& flags) {
  for (const StopRow& row : kStopRows) {
    if (row.side != side || row.begin != begin) continue;
    bool same = true;
    // The event itself writes the sensor's own flag, so that entry is left out of the comparison.
    for (int s = 0; s < 4; ++s) same = same && (s == side || row.flags[s] == flags[s]);
    if (same) return true;
  }
  return false;
}

// Tries each side, both events and the 8 patterns of the other three flags, 4 * 2 * 8 = 64 cases.
// Each gets a new scene, so no flag, velocity or waiting routine reaches the next case.
TEST(WallSensors, StopTable) {
  const Vec2 moving{0.2f, 0.2f};
  for (Side side : {kLeft, kRight, kUp, kDown}) {
    for (bool begin : {true, false}) {
      for (int pattern = 0; pattern < 16; ++pattern) {
        if (((pattern >> side) & 1) != 0) continue;  // the own flag is the event's to write
        std::array<bool, 4> flags{};
        // Bit s belongs to side s: pattern 12 is binary 1100 and sets Up and Down only.
        for (int s = 0; s < 4; ++s) flags[s] = ((pattern >> s) & 1) != 0;
        SCOPED_TRACE(std::string(kSideNames[side]) + (begin ? " begins" : " ends") + " with L" +
                     std::to_string(flags[0]) + " R" + std::to_string(flags[1]) + " U" +
                     std::to_string(flags[2]) + " D" + std::to_string(flags[3]));
        SensorBall ball;
        ASSERT_NE(ball.body, nullptr);
        // An overlap can only end if it has begun. The extra frames let the effects of that
        // beginning pass before the case sets its flags and velocity.
        if (!begin) {
          ball.PutWall(0, side);
          ball.t.Frames(2, kStep);
        }
        for (Side s : {kLeft, kRight, kUp, kDown})
          if (s != side) ball.Flag(s) = flags[s];
        // Set last, so that nothing in the preparation can have changed it before the event.
        ball.body->SetVelocity(moving);

        if (begin) {
          ball.PutWall(0, side);
        } else {
          ball.ParkWall(0);
        }
        EXPECT_EQ(ball.Flag(side), begin);
        EXPECT_EQ(ball.body->velocity(), moving) << "the stop waits for the next frame";

        ball.t.Frames(1, kStep);
        // The second frame is where the routine goes on after its wait. Where no row matches, the
        // velocity must be exactly what it was.
        EXPECT_EQ(ball.body->velocity(), ExpectStop(side, begin, flags) ? Vec2{} : moving);
        for (Side s : {kLeft, kRight, kUp, kDown}) {
          // Neither the event nor the stop may write the flags of the other sides.
          if (s == side) continue;
          EXPECT_EQ(ball.Flag(s), flags[s]) << kSideNames[s];
        }
      }
    }
  }
}

TEST(WallSensors, BallRunningIntoTheEndOfACorridorStopsOneFrameLater) {
  // A corridor along x whose walls reach the Up and Down sensors but not the ball, closed at
  // x = -1.5; the Left sensor reaches it when the ball is at -1.0, the ball's circle at -1.1.
  TestGame t;
  // Top is centred at y 0.95 and is 1 high, so its lower edge is at 0.45, on the Up sensor's
  // centre but clear of the ball's circle, which reaches 0.4. Bottom mirrors it.
  t.AddScene("Corridor",
             SceneOf({CameraObject(),
                      BallObject({0, 0}, json::array({kController}), SensorChildren("Ball")),
                      Block("Top", "Wall", {-1, 0.95f}, {6, 1}),
                      Block("Bottom", "Wall", {-1, -0.95f}, {6, 1}),
                      Block("End", "Wall", {-2, 0}, {1, 0.8f})}));
  t.Load("Corridor");
  PhysicsBody2D* body = BodyAt(t.game(), "Ball");
  ASSERT_NE(body, nullptr);
  body->SetVelocity({-2, 0});
  auto* left = t.Object("Ball/Left").GetComponent<WallSensor>();

  // The limit of 100 frames ends the loop if the sensor never touches, and the assertion after it
  // then reports that.
  int frames = 0;
  while (!left->touching && frames++ < 100) t.Frames(1, kStep);
  ASSERT_TRUE(left->touching);
  // Up and Down must both be set when Left begins, since that is the pattern that stops a ball
  // running along x.
  EXPECT_TRUE(t.Object("Ball/Up").GetComponent<WallSensor>()->touching);
  EXPECT_TRUE(t.Object("Ball/Down").GetComponent<WallSensor>()->touching);
  EXPECT_EQ(body->velocity(), (Vec2{-2, 0}));

  t.Frames(1, kStep);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  float stoppedAt = t.Object("Ball").position().x;
  // At -1.1 the circle would meet the end wall. Standing short of it shows that the sensor stopped
  // the ball, not the collision.
  EXPECT_GT(stoppedAt, -1.1f);
  t.Frames(10, kStep);
  EXPECT_EQ(t.Object("Ball").position().x, stoppedAt);
}

// Each end event clears the flag, whatever else still overlaps. Code that reads the flag therefore
// cannot take false to mean that no wall is there.
TEST(WallSensors, FlagIsOneBooleanNotACount) {
  SensorBall ball(2);
  ball.PutWall(0, kLeft);
  ball.PutWall(1, kLeft);
  EXPECT_TRUE(ball.Flag(kLeft));
  ball.ParkWall(0);
  EXPECT_FALSE(ball.Flag(kLeft)) << "false at the first end although a wall still overlaps";
}

TEST(WallSensors, OnlyWallsCount) {
  for (const char* tag : {"Finish", "Enemy", "Coin", "Untagged"}) {
    SCOPED_TRACE(tag);
    SensorBall ball(1, tag);
    // With Up and Down set, a Left sensor that took the object for a wall would stop the ball, so
    // a wrong tag check would also show in the velocity.
    ball.Flag(kUp) = ball.Flag(kDown) = true;
    ball.body->SetVelocity({0.2f, 0});
    ball.PutWall(0, kLeft);
    ball.t.Frames(1, kStep);
    EXPECT_FALSE(ball.Flag(kLeft));
    // The ball's own contact with a finish or an enemy decides the level and halts it.
    bool decides = std::string(tag) == "Finish" || std::string(tag) == "Enemy";
    EXPECT_EQ(ball.body->velocity(), (decides ? Vec2{0, 0} : Vec2{0.2f, 0}));
  }
}

TEST(WallSensors, StopRoutineOutlivesItsController) {
  // The controller sits on its own object and is freed while the sensor's stop routine waits.
  SensorBall ball(1, "Wall", true);
  ball.Flag(kUp) = ball.Flag(kDown) = true;
  ball.body->SetVelocity({0.2f, 0});
  // The wall is moved by hand because PutWall would run a frame at once, and the controller has to
  // be marked for destruction before that frame.
  ball.t.Object("Wall0").SetPosition({-0.45f, 0, 0});
  ball.t->Destroy(ball.t.Object("Controller"));
  ball.t.Frames(1, kStep);
  EXPECT_EQ(ball.t->Find("Controller"), nullptr);
  EXPECT_TRUE(ball.Flag(kLeft));
  EXPECT_EQ(ball.body->velocity(), (Vec2{0.2f, 0}));
  ball.t.Frames(1, kStep);
  // The stop still happens with the controller gone, so the waiting routine may not depend on it.
  EXPECT_EQ(ball.body->velocity(), (Vec2{0, 0}));
}

TEST(WallSensors, MissingReferencesNeitherStopNorCrash) {
  struct Case {
    const char* name;
    std::vector<std::string> dropped;
  };
  const Case cases[] = {
      {"no controller", {"pController"}},
      {"no sensors", {"left_Coll", "right_Coll", "up_Coll", "down_Coll", "pController"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    json sensors = SensorChildren("Ball");
    for (json& sensor : sensors)
      for (const std::string& field : c.dropped) sensor["components"][1].erase(field);
    t.AddScene("Bare", SceneOf({CameraObject(), BallObject({0, 0}, json::array(), sensors),
                                Block("Wall0", "Wall", kFar, {0.1f, 0.1f})}));
    t.Load("Bare");
    t.Frames(1, kStep);
    PhysicsBody2D* body = BodyAt(t.game(), "Ball");
    ASSERT_NE(body, nullptr);
    // Together with Left beginning this is a stopping pattern, so the ball keeps its speed only
    // because the references are absent. The Left flag must be kept all the same.
    t.Object("Ball/Up").GetComponent<WallSensor>()->touching = true;
    t.Object("Ball/Down").GetComponent<WallSensor>()->touching = true;
    body->SetVelocity({0.2f, 0});
    t.Object("Wall0").SetPosition({-0.45f, 0, 0});
    t.Frames(3, kStep);
    EXPECT_TRUE(t.Object("Ball/Left").GetComponent<WallSensor>()->touching);
    EXPECT_EQ(body->velocity(), (Vec2{0.2f, 0}));
  }
}

// Wrong wiring has to fail at load time with the object, the field and the side found, instead of
// giving a ball that stops at the wrong moments. In the last case the target exists but is no
// sensor at all.
TEST(WallSensors, WiringASensorToTheWrongSideIsASceneError) {
  struct Case {
    const char* object;  // under Ball; "" for the ball itself, which carries the controller
    const char* field;
    const char* target;
    const char* error;
  };
  const Case cases[] = {
      {"Left", "down_Coll", "Ball/Up",
       "object 'Ball/Left': field 'components[1].LeftCollision.down_Coll': the sensor at 'Ball/Up' is "
       "UpCollision, not DownCollision"},
      {"Up", "up_Coll", "Ball/Up",
       "object 'Ball/Up': field 'components[1].UpCollision.up_Coll': a sensor does not refer to its own side"},
      {"", "d_collision", "Ball/Right",
       "object 'Ball': field 'components[2].PlayerController.d_collision': the sensor at 'Ball/Right' is "
       "RightCollision, not DownCollision"},
      {"Right", "left_Coll", "Camera", "object 'Camera' has no component of the field's type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.field);
    json controller = kController;
    json sensors = SensorChildren("Ball");
    // An empty object name means the controller on the ball. No sensor has that name, so the loop
    // below then changes nothing.
    if (*c.object == 0) controller[c.field] = c.target;
    for (json& sensor : sensors)
      if (sensor["name"] == c.object) sensor["components"][1][c.field] = c.target;
    TestGame t;
    t.AddScene("Miswired", SceneOf({CameraObject(), BallObject({0, 0}, json::array({controller}), sensors)}));
    try {
      // Loads within this call, so the SceneError is thrown where the catch can see it.
      t->LoadSceneNow("Miswired");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rollmaze
