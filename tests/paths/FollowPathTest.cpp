// Path following: travel, ends, direction, turning and the handling of bad content.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "PathScenes.h"
#include "paths/FollowPath.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using testing::EvenPoints;
using testing::PathObject;
using testing::PathScene;

// Frames of a quarter second keep every sum of the path time exact.
constexpr float kDt = 0.25f;

// Two sections of 4 units when open; closing it adds the diagonal from (4, 4) back to the origin.
const std::vector<Vec3> kLine{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
const std::vector<Vec3> kSquare{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};

void ExpectAt(SceneObject& o, Vec3 p) {
  EXPECT_NEAR(o.position().x, p.x, 1e-4);
  EXPECT_NEAR(o.position().y, p.y, 1e-4);
  EXPECT_NEAR(o.position().z, p.z, 1e-4);
}

class Follower : public ::testing::Test {
 protected:
  // Loads a scene with one path and one "Mover"; `follower` holds the settings under test.
  // `closed` goes to both the points and the path's loopPath, so the two agree. No frame has run
  // on return.
  void Start(const std::vector<Vec3>& at, bool closed, const nlohmann::json& follower) {
    t.AddScene("S", PathScene(PathObject(EvenPoints(at, closed), {{"loopPath", closed}}), follower));
    t.Load("S");
  }
  SceneObject& mover() { return t.Object("Mover"); }
  FollowPath& follow() { return *mover().GetComponent<FollowPath>(); }
  TestGame t;
};

// Path time counts sections, not distance: after 7 frames it is 1.75, three quarters along the
// second section, hence (4, 3).
TEST_F(Follower, OpenPathTakesOneSecondASectionThenStartsOver) {
  Start(kLine, false, nlohmann::json::object());
  t.Frames(1, kDt);
  ExpectAt(mover(), {1, 0, 0});
  t.Frames(3, kDt);
  ExpectAt(mover(), {4, 0, 0});  // 1 s: the second main point
  t.Frames(3, kDt);
  ExpectAt(mover(), {4, 3, 0});
  t.Frames(1, kDt);
  ExpectAt(mover(), {0, 0, 0});  // 2 s: the end counts, so back at the first point
  t.Frames(1, kDt);
  ExpectAt(mover(), {1, 0, 0});
}

// Sixteen frames run past the full lap at 3 s, so the join is measured as well. Jumping from (4,
// 4) straight to the origin would be a step of about 5.66, far over the limit.
TEST_F(Follower, ClosedPathLapsWithoutAJump) {
  Start(kLine, true, nlohmann::json::object());
  Vec3 previous{0, 0, 0};
  float longestStep = 0;
  for (int frame = 1; frame <= 16; ++frame) {
    t.Frames(1, kDt);
    Vec3 d = mover().position() - previous;
    longestStep = std::max(longestStep, std::sqrt(d.x * d.x + d.y * d.y));
    previous = mover().position();
    if (frame == 10) ExpectAt(mover(), {2, 2, 0});  // 2.5 s: halfway along the closing section
    if (frame == 12) ExpectAt(mover(), {0, 0, 0});  // 3 s: a full lap
  }
  EXPECT_LT(longestStep, 1.5f);  // the closing diagonal moves sqrt(32)/4 a frame
}

TEST_F(Follower, BackwardOnAClosedPathVisitsThePointsInReverse) {
  Start(kSquare, true, {{"MoveDirection", "MoveBackward"}});
  // A frame of zero length puts the object on the path without advancing its time.
  t.Frames(1, 0);
  ExpectAt(mover(), kSquare[0]);
  for (int point : {3, 2, 1, 0}) {
    t.Frames(4, kDt);
    ExpectAt(mover(), kSquare[point]);
  }
  // Halfway from 0 to 3 along the same straight section, run the other way.
  t.Frames(2, kDt);
  ExpectAt(mover(), {0, 2, 0});
}

// The follower's own field is rewritten to MoveForward, so the setting does not survive on an open
// path.
TEST_F(Follower, BackwardOnAnOpenPathMovesForward) {
  Start(kLine, false, {{"MoveDirection", "MoveBackward"}});
  t.Frames(4, kDt);
  EXPECT_EQ(follow().MoveDirection, FollowPath::MovementType::MoveForward);
  ExpectAt(mover(), kLine[1]);
}

// One end behaviour and its result; `atEnd` is not read when the object is destroyed.
struct EndCase {
  const char* behaviour;
  Vec3 atEnd;       // where the object is after the frame that reaches the end
  bool destroyed;
};

class PathEnd : public Follower, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathEnd, ActsOnTheBehaviourWhenTheTimeReachesTheEnd) {
  const EndCase& c = GetParam();
  // Starting at 0.5, five frames of 0.25 give 1.75 and the sixth gives exactly 2.0, the end of two
  // sections.
  Start(kLine, false, {{"OnPathBehaviour", c.behaviour}, {"startingPos", 0.5}, {"rotationType", "ON_2D_PATH"}});
  t.Frames(5, kDt);  // path time 1.75
  ExpectAt(mover(), {4, 3, 0});
  Vec3 turned = mover().rotation();
  t.Frames(1, kDt);  // exactly 2.0: the end
  // The object is gone here, so it is looked up with Find and the test returns before mover() is
  // used again.
  if (c.destroyed) {
    EXPECT_EQ(t->Find("Mover"), nullptr);
    return;
  }
  ExpectAt(mover(), c.atEnd);
  if (std::string(c.behaviour) == "STOP_ONCE_PATH_END") {
    t.Frames(10, kDt);
    ExpectAt(mover(), c.atEnd);
    // Stopping must also keep the facing the object had before the frame that reached the end.
    EXPECT_EQ(mover().rotation(), turned);
  }
}

// Reset goes back to time 0. Stop keeps the last place before the end, (4, 3), rather than moving
// on to (4, 4). Resume returns to the starting position, where 0.5 is (2, 0).
INSTANTIATE_TEST_SUITE_P(Behaviours, PathEnd,
                         ::testing::Values(EndCase{"RESET_OR_LOOP", {0, 0, 0}, false},
                                           EndCase{"STOP_ONCE_PATH_END", {4, 3, 0}, false},
                                           EndCase{"RESUME_MOVEMENT", {2, 0, 0}, false},
                                           EndCase{"DESTROY_ONCE_PATH_END", {}, true}));

// The whole part of startingPos picks the section and the fraction the place in it: 1.5 is halfway
// from (4, 0) to (4, 4).
TEST_F(Follower, StartingPositionAndResume) {
  Start(kLine, false, {{"startingPos", 1.5}, {"OnPathBehaviour", "RESUME_MOVEMENT"}});
  t.Frames(1, 0);
  ExpectAt(mover(), {4, 2, 0});  // halfway along the second section
  t.Frames(2, kDt);
  ExpectAt(mover(), {4, 2, 0});  // 2.0 reached: back to 1.5
}

TEST_F(Follower, StopHoldsTheTimeAndClearingItResumes) {
  Start(kLine, false, nlohmann::json::object());
  t.Frames(2, kDt);
  // Two frames have brought the time to 0.5. The four stopped frames add nothing, so the next one
  // makes it 0.75, or x = 3, with no catching up.
  follow().stop = true;
  t.Frames(4, kDt);
  ExpectAt(mover(), {2, 0, 0});
  follow().stop = false;
  t.Frames(1, kDt);
  ExpectAt(mover(), {3, 0, 0});
}

// Back and forth on (0, 0) - (4, 0) at half a section a second, resting a second at each end: the
// rest, 2 s out, the rest, 2 s back; any frame length keeps that timetable.
TEST_F(Follower, RestsAtEveryPointKeepAnExactTimetableWhateverTheFrames) {
  // One lap takes 6 s. At 2 s the object is 1 s into the way out, at 2 * (2 - 1) = 2; at 5 s it is
  // on the way back, at 4 - 2 * (5 - 4) = 2.
  auto expectedX = [](double time) {
    const double at = std::fmod(time, 6.0);
    return at < 1 ? 0.0 : at < 3 ? 2 * (at - 1) : at < 4 ? 4.0 : 4 - 2 * (at - 4);
  };
  // Some of these lengths do not divide the 1 s rest, so a rest can end inside a frame and the
  // remainder must go into travel. With 0.3 s, frame 4 ends at 1.2 s: 0.2 s of travel at 2 units a
  // second gives x = 0.4.
  for (float dt : {0.25f, 0.1f, 1.0f / 60, 0.3f, 0.33f}) {
    TestGame game;
    game.AddScene("S", PathScene(PathObject(EvenPoints({{0, 0, 0}, {4, 0, 0}}, true), {{"loopPath", true}}),
                                 {{"moveSpeed", 0.5}, {"waitAtPoints", 1}}));
    game.Load("S");
    SceneObject& o = game.Object("Mover");
    // 13 s covers two laps and the rest that opens the third. The expected time is a product, not
    // a running sum, so the test adds no drift of its own.
    for (int frame = 1; frame * dt <= 13; ++frame) {
      game.Frames(1, dt);
      EXPECT_NEAR(o.position().x, expectedX(frame * static_cast<double>(dt)), 2e-4) << "frames of " << dt << " s, frame " << frame;
    }
  }
}

// Four frames run, yet one log line is expected. The replaced speed of 1 then covers one section
// in that second.
TEST_F(Follower, NegativeSpeedIsLoggedOnceAndBecomesOne) {
  Start(kLine, false, {{"moveSpeed", -2}});
  t.Frames(4, kDt);
  EXPECT_EQ(t.app.logs, std::vector<std::string>{
                            "Mover: Move Speed field value cannot be less than 0, Move Speed field value have been set to (1)"});
  EXPECT_EQ(follow().moveSpeed, 1.0f);
  ExpectAt(mover(), kLine[1]);
}

// The whole log is compared, so 20 frames without a path may report it just once, and the object
// must keep its authored position.
TEST_F(Follower, WithoutAPathItLogsAndStaysIdle) {
  t.AddScene("S", R"({"objects": [{"name": "Mover", "position": [5, 6, 0], "components": [{"type": "FollowPath"}]}]})");
  t.Load("S");
  t.Frames(20, kDt);
  EXPECT_EQ(t.app.logs, std::vector<std::string>{"Attach the object with the script PathDefinition"});
  ExpectAt(mover(), {5, 6, 0});
}

// `angle` is added to the direction of travel, in degrees; `expected` is the full rotation after
// one frame.
struct TurnCase {
  const char* rotation;
  std::vector<Vec3> at;
  float angle;
  Vec3 expected;
};

class Turning : public Follower, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, FacesAlongTheDirectionOfTravel) {
  const TurnCase& c = GetParam();
  Start(c.at, false, {{"rotationType", c.rotation}, {"angle", c.angle}});
  t.Frames(1, kDt);
  EXPECT_NEAR(mover().rotation().x, c.expected.x, 1e-3);
  EXPECT_NEAR(mover().rotation().y, c.expected.y, 1e-3);
  EXPECT_NEAR(mover().rotation().z, c.expected.z, 1e-3);
}

// ON_2D_PATH turns about z, measured from +x; ON_3D_PATH turns about y, measured from +z. So
// travel along +z with an angle of 10 gives 0 + 10 = 10 about y, and NONE ignores the angle
// altogether.
INSTANTIATE_TEST_SUITE_P(
    Rotations, Turning,
    ::testing::Values(TurnCase{"ON_2D_PATH", {{0, 0, 0}, {0, 3, 0}}, 0, {0, 0, 90}},
                      TurnCase{"ON_2D_PATH", {{0, 0, 0}, {-3, 0, 0}}, 0, {0, 0, 180}},
                      // local +y along the travel
                      TurnCase{"ON_2D_PATH", {{0, 0, 0}, {3, 0, 0}}, -90, {0, 0, -90}},
                      TurnCase{"ON_3D_PATH", {{0, 0, 0}, {3, 0, 0}}, 0, {0, 90, 0}},
                      TurnCase{"ON_3D_PATH", {{0, 0, 0}, {0, 0, 3}}, 10, {0, 10, 0}},
                      TurnCase{"NONE", {{0, 0, 0}, {3, 0, 0}}, 45, {0, 0, 0}}));

// With the handle on its point the curve has no direction at time 0, so only the 30 remains, not
// 45 + 30 for the diagonal. The frame must have zero length, or the object would leave that spot.
TEST_F(Follower, ZeroTangentGivesTheAngleAlone) {
  auto points = EvenPoints({{0, 0, 0}, {3, 3, 0}}, false);
  points[0].out = {0, 0, 0};  // the out-handle on its point
  t.AddScene("S", PathScene(PathObject(points, nlohmann::json::object()), {{"rotationType", "ON_2D_PATH"}, {"angle", 30}}));
  t.Load("S");
  t.Frames(1, 0);
  EXPECT_FLOAT_EQ(mover().rotation().z, 30.0f);
}

// Content outside the limits: never an index outside the points, one log line per fault.
struct FaultCase {
  const char* label;
  std::vector<Vec3> at;
  bool closed;
  // Removes both handles of the second main point, so it needs a path of at least two points.
  bool dropHandle;
  nlohmann::json follower;
  const char* logged;  // the line's text after "Mover: "
  bool moves;
};

class BadContent : public Follower, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BadContent, StaysInsideThePathAndLogsOnce) {
  const FaultCase& c = GetParam();
  auto points = EvenPoints(c.at, c.closed);
  if (c.dropHandle) points[1].hasIn = points[1].hasOut = false;
  nlohmann::json follower = c.follower;
  // Keeps a case's own behaviour and fills in RESET_OR_LOOP for the others.
  follower["OnPathBehaviour"] = follower.value("OnPathBehaviour", "RESET_OR_LOOP");
  t.AddScene("S", PathScene(PathObject(points, {{"loopPath", c.closed}}), follower));
  t.Load("S");
  std::vector<Vec3> visited;
  // Ten seconds at one section a second passes the end of the three or four sections several
  // times, so wrapping is covered too.
  for (int i = 0; i < 40; ++i) {
    t.Frames(1, kDt);
    visited.push_back(mover().position());
  }
  EXPECT_EQ(t.app.logs, std::vector<std::string>{std::string("Mover: ") + c.logged});
  for (const Vec3& p : visited) {
    if (!c.moves) {
      // This place is off the path, so an object that had been put on it would show. It reads the
      // final position, not p, so one pass is enough.
      ExpectAt(mover(), {-9, -9, 0});
      break;
    }
    // The moving cases use kSquare, whose corners span 0 to 4 on both axes; a wrong index or a bad
    // time would tend to land outside.
    EXPECT_GE(p.x, -1e-4f);
    EXPECT_LE(p.x, 4 + 1e-4f);
    EXPECT_GE(p.y, -1e-4f);
    EXPECT_LE(p.y, 4 + 1e-4f);
  }
}

constexpr const char* kTooFew = "the path needs at least 2 main points, or 1 when it is closed";
constexpr const char* kNoHandle = "a main point of the path has no handle; it is taken to lie on its main point";
constexpr const char* kOutside = "Starting Pos lies outside the path; it is wrapped into the path";

// Start 7 is paired with RESUME_MOVEMENT because that behaviour returns to the starting position,
// which must be the wrapped one. 3e38 fits a float but no int, so it has to be wrapped before any
// conversion to an index.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadContent,
    ::testing::Values(FaultCase{"one open point", {{1, 1, 0}}, false, false, nlohmann::json::object(), kTooFew, false},
                      FaultCase{"no closed point", {}, true, false, nlohmann::json::object(), kTooFew, false},
                      FaultCase{"missing handles", kSquare, true, true, nlohmann::json::object(), kNoHandle, true},
                      FaultCase{"negative start", kSquare, false, false, {{"startingPos", -0.5}}, kOutside, true},
                      FaultCase{"start past the end", kSquare, false, false,
                                {{"startingPos", 7}, {"OnPathBehaviour", "RESUME_MOVEMENT"}}, kOutside, true},
                      FaultCase{"start is huge", kSquare, true, false, {{"startingPos", 3e38}}, kOutside, true}),
    [](const ::testing::TestParamInfo<FaultCase>& fault) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "one open
      // point" becomes "one_open_point".
      std::string name = fault.param.label;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// One frame advances 100 * 0.13 = 13 sections on a path of 4, which is three laps and one section,
// so taking off a single lap would not be enough. High speed is valid content and must log
// nothing.
TEST_F(Follower, AFrameThatAdvancesAWholePathStaysOnIt) {
  Start(kSquare, true, {{"moveSpeed", 100}});
  for (int i = 0; i < 20; ++i) {
    t.Frames(1, 0.13f);
    Vec3 p = mover().position();
    EXPECT_TRUE(p.x >= -1e-4f && p.x <= 4.0001f && p.y >= -1e-4f && p.y <= 4.0001f) << p.x << ", " << p.y;
  }
  EXPECT_TRUE(t.app.logs.empty());
}

}  // namespace
}  // namespace rollmaze
