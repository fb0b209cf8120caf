// Ray sensing against real Box2D ray casts: sorting by direction, reach, hiding, drawing.

#include <gtest/gtest.h>

#include "EnemyScenes.h"
#include "enemies/RaycastCollisions.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::Box;
using testing::BoxBetween;
using testing::Point;
using testing::SceneOf;

// Places one RaycastCollisions sensor among box colliders in small JSON scenes, steps the game and
// compares the component's four collision booleans with the expected ones. Group and Sensor build
// the JSON, and the RaySensing fixture loads it and steps the frames. The parameterised suites
// derive from that fixture, so each of their cases starts with its own game. Run has to come
// before sensor() or flags(), because both look up the loaded object.
struct Flags {
  bool up, down, left, right;
  friend bool operator==(Flags, Flags) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Flags;
// without it a failed comparison prints raw bytes.
void PrintTo(Flags f, std::ostream* os) {
  *os << "{up " << f.up << ", down " << f.down << ", left " << f.left << ", right " << f.right << "}";
}

// Markers are children of the sensor, hence the "Sensor/" prefix: "M1" becomes "Sensor/M1". An
// empty name passes through unprefixed and stands for a reference that was never set.
json Group(Vec2 direction, const std::vector<std::string>& markers) {
  json points = json::array();
  for (const auto& m : markers) points.push_back(m.empty() ? m : "Sensor/" + m);
  return {{"name", "group"}, {"rayPoints", points}, {"direction", {direction.x, direction.y}}};
}

// The sensor at the origin with markers M0 (origin) and M1 (0, 0.5 up) and the given groups.
json Sensor(const std::vector<json>& groups, float rayDistance = 5, bool showRays = false) {
  return {{"name", "Sensor"},
          {"components",
           {{{"type", "RaycastCollisions"}, {"rayCastDirections", groups}, {"rayDistance", rayDistance},
             {"showRays", showRays}}}},
          {"children", {Point("M0", {0, 0}), Point("M1", {0, 0.5f})}}};
}

// Walls one unit away on every side.
std::vector<json> Surrounded() {
  // Right's near edge is x = 1 and Top's is y = 1, so M0 is 1 from each wall and M1 only 0.5 below
  // Top. All are well inside the default reach of 5.
  return {BoxBetween("Top", -3, 1, 3, 1.5f), BoxBetween("Bottom", -3, -1.5f, 3, -1),
          BoxBetween("Left", -1.5f, -3, -1, 3), BoxBetween("Right", 1, -3, 1.5f, 3)};
}

class RaySensing : public ::testing::Test {
 protected:
  // One frame is enough for the sensor to cast and set its flags; more frames show whether a
  // result or a log line repeats.
  void Run(const std::vector<json>& objects, int frames = 1) {
    t.AddScene("S", SceneOf(objects));
    t.Load("S");
    t.Frames(frames);
  }
  RaycastCollisions& sensor() { return *t.Object("Sensor").GetComponent<RaycastCollisions>(); }
  Flags flags() {
    auto& s = sensor();
    return {s.collisionUp, s.collisionDown, s.collisionLeft, s.collisionRight};
  }
  TestGame t;
};

TEST_F(RaySensing, NoGroupsLeaveEveryFlagFalse) {
  std::vector<json> objects = Surrounded();
  objects.push_back(Sensor({}));
  // Walls stand on all four sides, so the false flags come from the lack of groups and not from a
  // lack of things to hit.
  Run(objects, 3);
  EXPECT_EQ(flags(), (Flags{false, false, false, false}));
}

struct DirectionCase {
  Vec2 direction;
  Flags expected;
};

class DirectionSorting : public RaySensing, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionSorting, ExactComponentsPickTheFlags) {
  std::vector<json> objects = Surrounded();
  objects.push_back(Sensor({Group(GetParam().direction, {"M0"})}));
  Run(objects);
  EXPECT_EQ(flags(), GetParam().expected);
}

// A component counts only when it is exactly 1 or -1. (1, 1) therefore sets up and right together,
// while (2, 0), (0.5, 0) and (0.7, 0.7) set nothing although every wall is within reach.
INSTANTIATE_TEST_SUITE_P(Directions, DirectionSorting,
                         ::testing::Values(DirectionCase{{0, 1}, {true, false, false, false}},
                                           DirectionCase{{0, -1}, {false, true, false, false}},
                                           DirectionCase{{-1, 0}, {false, false, true, false}},
                                           DirectionCase{{1, 0}, {false, false, false, true}},
                                           DirectionCase{{1, 1}, {true, false, false, true}},
                                           DirectionCase{{-1, -1}, {false, true, true, false}},
                                           DirectionCase{{2, 0}, {false, false, false, false}},
                                           DirectionCase{{0.5f, 0}, {false, false, false, false}},
                                           DirectionCase{{0.7f, 0.7f}, {false, false, false, false}},
                                           DirectionCase{{0, 0}, {false, false, false, false}}));

struct ReachCase {
  float rayDistance;
  float wallAt;  // near edge, to the right of the marker
  bool found;
};

class RayReach : public RaySensing, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(RayReach, AWallAtExactlyTheRayDistanceIsFound) {
  const ReachCase& c = GetParam();
  Run({BoxBetween("Wall", c.wallAt, -1, c.wallAt + 0.5f, 1), Sensor({Group({1, 0}, {"M0"})}, c.rayDistance)});
  EXPECT_EQ(sensor().collisionRight, c.found);
}

// The limit is inclusive: a reach of 0.6 finds a wall at 0.6 and misses one at 0.61. Since 0.6 has
// no exact binary form, that pair also covers rounding at the limit.
INSTANTIATE_TEST_SUITE_P(Reach, RayReach,
                         ::testing::Values(ReachCase{5, 5, true}, ReachCase{5, 5.01f, false},
                                           ReachCase{0.6f, 0.6f, true}, ReachCase{0.6f, 0.61f, false},
                                           ReachCase{2, 1, true}));

struct HidingCase {
  const char* label;
  json blocker;             // placed between M0 and the wall on the right
  std::vector<json> groups;  // all to the right
  bool found;
};

class RayHiding : public RaySensing, public ::testing::WithParamInterface<HidingCase> {};

TEST_P(RayHiding, OnlyTheFirstSolidColliderCounts) {
  const HidingCase& c = GetParam();
  // The wall spans y from -1 to 1, so the rays from M0 at 0 and from M1 at 0.5 both meet it unless
  // the blocker stops them.
  Run({BoxBetween("Wall", 3, -1, 4, 1), c.blocker, Sensor(c.groups)});
  EXPECT_EQ(sensor().collisionRight, c.found);
}

// A box that covers M0's ray but not M1's (M1 is 0.5 higher).
json Blocker(const std::string& tag, bool trigger = false) { return Box("Other", {1.5f, -0.2f}, {0.4f, 0.4f}, tag, trigger); }

// A nearer solid collider ends its ray whatever the tag, and a trigger lets the ray through. Rays
// to the same side are combined with "or": with M0 blocked, M1 still sets the flag, from the same
// group or from another.
INSTANTIATE_TEST_SUITE_P(
    Hiding, RayHiding,
    ::testing::Values(HidingCase{"enemy in front", Blocker("Enemy"), {Group({1, 0}, {"M0"})}, false},
                      HidingCase{"untagged in front", Blocker("Untagged"), {Group({1, 0}, {"M0"})}, false},
                      HidingCase{"trigger in front", Blocker("Enemy", true), {Group({1, 0}, {"M0"})}, true},
                      HidingCase{"other marker clear", Blocker("Enemy"), {Group({1, 0}, {"M0", "M1"})}, true},
                      HidingCase{"other group clear", Blocker("Enemy"),
                                 {Group({1, 0}, {"M0"}), Group({1, 0}, {"M1"})}, true}),
    [](const ::testing::TestParamInfo<HidingCase>& c) {
      // GoogleTest accepts only letters, digits and underscores in parameterised test names, so
      // the spaces in the labels have to go.
      std::string name = c.param.label;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(RaySensing, FlagsAreRecomputedEveryFrameAndGoStaleWhileDisabled) {
  Run({BoxBetween("Wall", 1, -1, 2, 1), Sensor({Group({1, 0}, {"M0"})})});
  ASSERT_TRUE(sensor().collisionRight);
  t.Object("Wall").SetActive(false);
  t.Frames(1);
  EXPECT_FALSE(sensor().collisionRight);
  sensor().SetEnabled(false);
  t.Object("Wall").SetActive(true);
  // The wall is back in reach, but a disabled sensor does not cast, so the flag keeps the false of
  // its last enabled frame.
  t.Frames(2);
  EXPECT_FALSE(sensor().collisionRight);
}

TEST_F(RaySensing, MissingMarkersCastNothingAndAreLoggedOnce) {
  std::vector<json> objects = Surrounded();
  // Only M1 looking up and M0 looking left cast a ray. The group to the right has no markers and
  // the last one has no fields, so right stays false despite its wall.
  objects.push_back(Sensor({Group({0, 1}, {"", "M1"}), Group({-1, 0}, {"M0"}), Group({1, 0}, {}), json::object()}));
  Run(objects, 3);
  EXPECT_EQ(flags(), (Flags{true, false, true, false}));
  t.Object("Sensor/M0").SetActive(false);
  t->Destroy(t.Object("Sensor/M1"));
  t.Frames(3);
  // An inactive marker still has a position; a destroyed one is gone.
  EXPECT_EQ(flags(), (Flags{false, false, true, false}));
  // Markers are missing in all six frames, first the empty reference and later the destroyed M1 as
  // well, yet there is a single line.
  EXPECT_EQ(t.app.logs, std::vector<std::string>{"Sensor: a ray marker of RaycastCollisions is missing; it casts no ray"});
}

TEST_F(RaySensing, ShowRaysDrawsAlongTheMatchedAxisOnly) {
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    TestGame game;
    std::vector<json> objects = Surrounded();
    // Two of the four groups draw nothing: (2, 0) matches no side and (0, -1) has no markers. That
    // leaves the two lines counted below.
    objects.push_back(Sensor({Group({1, 1}, {"M1"}), Group({-1, 0}, {"M0"}), Group({2, 0}, {"M0"}), Group({0, -1}, {})},
                             2, show));
    game.AddScene("S", SceneOf(objects));
    game.Load("S");
    game.Frames(1);
    const auto& lines = game->debugLines().lines();
    auto& s = *game.Object("Sensor").GetComponent<RaycastCollisions>();
    // Drawing must not alter sensing, so this holds in both passes. (1, 1) sets up and right
    // although it draws only one line.
    EXPECT_EQ((Flags{s.collisionUp, s.collisionDown, s.collisionLeft, s.collisionRight}),
              (Flags{true, false, true, true}));
    if (!show) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].start, (Vec2{0, 0.5f}));
    // M1 sits at 0.5 and the reach is 2, so the line ends at y = 2.5. It is drawn at full reach,
    // past the wall at y = 1.
    EXPECT_EQ(lines[0].end, (Vec2{0, 2.5f}));  // (1, 1) is drawn straight up
    EXPECT_EQ(lines[1].end, (Vec2{-2, 0}));
    EXPECT_EQ(lines[1].color, Color::Red());
  }
}

}  // namespace
}  // namespace rollmaze
