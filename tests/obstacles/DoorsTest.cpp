// A door is a wall until the ball rolls over its switch: it stops the ball and the key steering
// and the enemies' rays take it for a wall; the switch opens it for good, with its picture fading
// in scaled time (held by a pause); a decided level presses nothing.

#include <gtest/gtest.h>

#include "obstacles/ObstacleScenes.h"
#include "obstacles/doors/Doors.h"
#include "platform/Collider2D.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "screens/UI.h"

namespace rollmaze {
namespace {

using testing::ObstacleLevel;

// The door (5, 1) closes the top corridor before the finish; its switch (4, 3) lies on the way
// round below.
constexpr const char* kLevel = R"({"format": 1,
  "grid": ["#########",
           "#S.....F#",
           "#.#######",
           "#.......#",
           "#########"],
  "doors": [{"switch": [4, 3], "door": [5, 1]}]})";

class Doors : public ::testing::Test {
 protected:
  SceneObject& DoorObject() { return level.t.Object("Level1/Doors/Door0"); }
  Door& TheDoor() { return *DoorObject().GetComponent<Door>(); }
  DoorSwitch& TheSwitch() { return *level.t.Object("Level1/Doors/Switch0").GetComponent<DoorSwitch>(); }
  // The first collider left of the door's cell, looking right from the cell before it.
  RaycastHit LookRight() { return level.t->physics().Raycast(level.Cell(4, 1), {1, 0}, 2.5f); }
  // From the start down to the bottom row and right over the switch.
  void RollOverTheSwitch() {
    level.Roll(GameKey::Down, 0.6f);
    level.Roll(GameKey::Right, 1.0f);
  }
  ObstacleLevel level{kLevel};
};

TEST_F(Doors, AClosedDoorIsAWallToTheBallTheKeysAndTheEnemiesRays) {
  EXPECT_EQ(DoorObject().tag(), "Wall");
  level.Roll(GameKey::Right, 1.5f);
  // Against the door's face, on the corridor's middle line, at rest.
  EXPECT_NEAR(level.BallAt().x, level.Cell(4, 1).x + 0.5f - 0.33f, 0.02f);
  EXPECT_NEAR(level.BallAt().y, level.Cell(4, 1).y, 0.05f);
  EXPECT_EQ(level.BallBody().velocity().x, 0);
  const RaycastHit hit = LookRight();
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->object(), &DoorObject());
  EXPECT_FALSE(TheDoor().open());
}

TEST_F(Doors, TheSwitchOpensTheDoorForGoodAndTheBallRollsOnToTheFinish) {
  RollOverTheSwitch();
  EXPECT_TRUE(TheSwitch().pressed());
  ASSERT_EQ(level.t.audio.played.size(), 1u);
  EXPECT_EQ(level.t.audio.played[0].clip, "door");
  EXPECT_EQ(level.t.Object("Level1/Doors/Switch0").GetComponent<SpriteRenderer>()->sprite.name, "switch_on");
  EXPECT_TRUE(TheDoor().open());
  EXPECT_FALSE(DoorObject().activeInHierarchy()) << "faded away within " << Door::kOpenSeconds << " s";
  const RaycastHit hit = LookRight();
  EXPECT_TRUE(!hit || &hit.collider->object() != &DoorObject()) << "the enemies' rays pass the open door";
  // Back round and through the doorway; rolling over the switch again changes nothing.
  level.Roll(GameKey::Left, 1.0f);
  level.Roll(GameKey::Up, 0.6f);
  level.Roll(GameKey::Right, 1.5f);
  EXPECT_GT(level.BallAt().x, level.Cell(6, 1).x) << "through the open door to the finish";
  EXPECT_TRUE(TheDoor().open());
  EXPECT_EQ(level.t.audio.played.size(), 1u) << "one sound, at the first press";
}

TEST_F(Doors, APauseHoldsTheOpeningPictureAndResumingFinishesIt) {
  level.PutBall(level.Cell(3, 3));
  level.t->keys().SetKey(GameKey::Right, 0, true);
  for (int frame = 0; frame < 60 && !TheDoor().open(); ++frame) level.t.Frames(1);
  level.t->keys().SetKey(GameKey::Right, 0, false);
  ASSERT_TRUE(TheDoor().open());
  EXPECT_FALSE(DoorObject().GetComponent<BoxCollider2D>()->enabled()) << "the way is open at once";
  level.Ui().onPause();
  level.t.RunFor(1.0f);
  EXPECT_TRUE(DoorObject().activeInHierarchy()) << "the picture waits while paused";
  EXPECT_GT(DoorObject().GetComponent<SpriteRenderer>()->color.a, 0.5f);
  level.Ui().onResume();
  level.t.RunFor(Door::kOpenSeconds + 0.1f);
  EXPECT_FALSE(DoorObject().activeInHierarchy());
}

TEST_F(Doors, OnceTheLevelIsDecidedTheSwitchPressesNothing) {
  ASSERT_TRUE(level.Ui().Decide(UI::Outcome::Failed));
  level.PutBall(level.Cell(4, 3));
  level.t.Frames(3);
  EXPECT_FALSE(TheSwitch().pressed());
  EXPECT_FALSE(TheDoor().open());
  EXPECT_TRUE(DoorObject().GetComponent<BoxCollider2D>()->enabled());
}

TEST(DoorsAlone, OnlyTheBallsOwnSolidColliderPressesASwitch) {
  // A roamer starts on the switch: its hit area is a trigger of an enemy.
  ObstacleLevel level(R"({"format": 1,
    "grid": ["#######", "#S...F#", "#.....#", "#.....#", "#######"],
    "doors": [{"switch": [2, 2], "door": [3, 1]}],
    "enemies": [{"kind": "roamer", "at": [2, 2]}]})");
  level.t.Frames(5);
  auto* door = level.t.Object("Level1/Doors/Door0").GetComponent<Door>();
  EXPECT_FALSE(door->open()) << "a roamer on the switch";
  level.PutBall(level.Cell(2, 2));
  level.t.Frames(2);
  EXPECT_TRUE(door->open());
}

}  // namespace
}  // namespace rollmaze
