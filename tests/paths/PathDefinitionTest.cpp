// Path definition: the Bezier formulas, the debug drawing and the hiding at play start.

#include <gtest/gtest.h>

#include "PathScenes.h"
#include "paths/PathDefinition.h"
#include "paths/PathGeometry.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using testing::EvenPoints;
using testing::PathObject;
using testing::PathPoint;
using testing::PathScene;

const Color kHandleColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Color kPathColor{0, 1, 1, 1};

struct Drawn {
  std::vector<DebugLine> handles, curve;
};

// Loads the path (kept visible) and draws one frame in the development view.
Drawn DrawOnce(TestGame& t, const std::vector<PathPoint>& points, nlohmann::json settings) {
  settings["hidePathOnRuntime"] = false;
  t.AddScene("S", PathScene(PathObject(points, settings), nullptr));
  t.Load("S");
  t->SetDebugDraw(true);
  t.Frames(1);
  Drawn drawn;
  for (const auto& line : t->debugLines().lines())
    (line.color == kHandleColor ? drawn.handles : drawn.curve).push_back(line);
  return drawn;
}

TEST(BezierSection, MeetsItsEndsAndHandles) {
  Vec3 p0{0, 0, 0}, c0{1, 2, 0}, c1{3, 2, 0}, p1{4, 0, 1};
  EXPECT_EQ(BezierPoint(p0, c0, c1, p1, 0), p0);
  EXPECT_EQ(BezierPoint(p0, c0, c1, p1, 1), p1);
  EXPECT_EQ(BezierTangent(p0, c0, c1, p1, 0), c0 - p0);
  EXPECT_EQ(BezierTangent(p0, c0, c1, p1, 1), p1 - c1);
  Vec3 mid = BezierPoint(p0, c0, c1, p1, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 2.0f);
  EXPECT_FLOAT_EQ(mid.y, 1.5f);
  EXPECT_FLOAT_EQ(mid.z, 0.125f);
  // A handle on its point gives a zero tangent there.
  EXPECT_EQ(BezierTangent(p0, p0, c1, p1, 0), (Vec3{0, 0, 0}));
}

struct StepsCase {
  int steps;
  bool showSections;
  size_t curveLines;
};

class SectionSampling : public ::testing::TestWithParam<StepsCase> {};

TEST_P(SectionSampling, CutsEachSectionBySteps) {
  TestGame t;
  const StepsCase& c = GetParam();
  Drawn d = DrawOnce(t, EvenPoints({{0, 0, 0}, {3, 0, 0}}, false),
                     {{"steps", c.steps}, {"showSections", c.showSections}});
  EXPECT_EQ(d.curve.size(), c.curveLines);
  EXPECT_EQ(d.handles.size(), 4u);  // drawn whatever happens to the curve
}

INSTANTIATE_TEST_SUITE_P(Steps, SectionSampling,
                         ::testing::Values(StepsCase{30, true, 30 + 30},   // 31 samples
                                           StepsCase{30, false, 30},
                                           StepsCase{50, true, 51 + 51},   // 52 samples
                                           StepsCase{1, false, 1},
                                           StepsCase{99, false, 99},
                                           StepsCase{100, true, 0},
                                           StepsCase{0, true, 0},
                                           StepsCase{-5, true, 0}));

TEST(PathDrawing, FiftyStepsOvershootTheSectionEnd) {
  TestGame t;
  Drawn d = DrawOnce(t, EvenPoints({{0, 0, 0}, {3, 0, 0}}, false), {{"steps", 50}, {"showSections", false}});
  ASSERT_EQ(d.curve.size(), 51u);
  EXPECT_GT(d.curve.back().end.x, 3.05f);  // t at about 1.02
  EXPECT_LT(d.curve.back().end.x, 3.07f);
}

TEST(PathDrawing, SectionMarkersCrossTheCurve) {
  TestGame t;
  Drawn d = DrawOnce(t, EvenPoints({{0, 0, 0}, {3, 0, 0}}, false), {{"sizeOfSections", 0.25}});
  ASSERT_EQ(d.curve.size(), 60u);
  // Piece, marker, piece, marker, ...; across a curve running along +x the marker goes from -y to +y.
  const DebugLine& marker = d.curve[1];
  EXPECT_FLOAT_EQ(marker.start.x, 0.1f);
  EXPECT_FLOAT_EQ(marker.start.y, -0.25f);
  EXPECT_FLOAT_EQ(marker.end.y, 0.25f);
}

TEST(PathDrawing, ClosedPathAddsTheSectionBackToTheFirstPoint) {
  std::vector<Vec3> at{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    TestGame t;
    Drawn d = DrawOnce(t, EvenPoints(at, closed), {{"loopPath", closed}, {"showSections", false}});
    ASSERT_EQ(d.curve.size(), closed ? 90u : 60u);
    Vec2 last = d.curve.back().end;
    Vec2 expected = closed ? Vec2{0, 0} : Vec2{3, 3};
    EXPECT_NEAR(last.x, expected.x, 1e-4);
    EXPECT_NEAR(last.y, expected.y, 1e-4);
  }
}

TEST(PathDrawing, ClosedSinglePointBulgesTowardsItsHandles) {
  TestGame t;
  Drawn d = DrawOnce(t, {{{1, 1, 0}, {0, 3, 0}, {3, 0, 0}}},
                     {{"loopPath", true}, {"showSections", false}});
  ASSERT_EQ(d.curve.size(), 30u);
  EXPECT_EQ(d.curve.front().start, (Vec2{1, 1}));
  EXPECT_NEAR(d.curve.back().end.x, 1, 1e-4);
  EXPECT_GT(d.curve[14].end.x, 1.5f);
  EXPECT_GT(d.curve[14].end.y, 1.5f);
}

TEST(PathDrawing, MissingHandleDrawsOnlyTheHandleLines) {
  TestGame t;
  auto points = EvenPoints({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}, false);
  points[1].hasOut = false;
  Drawn d = DrawOnce(t, points, nlohmann::json::object());
  EXPECT_TRUE(d.curve.empty());
  EXPECT_EQ(d.handles.size(), 5u);
}

TEST(PathDrawing, PathWithoutPointsDrawsNothing) {
  TestGame t;
  Drawn d = DrawOnce(t, {}, {{"loopPath", true}});
  EXPECT_TRUE(d.curve.empty());
  EXPECT_TRUE(d.handles.empty());
}

TEST(PathDrawing, SameNameForBothHandlesFeedsBothLists) {
  TestGame t;
  // Every point has two children, "In" and "Out"; with both names "Out", only "Out" counts, once
  // in each list, so the lists stay as long as the points and the curve is drawn.
  Drawn d = DrawOnce(t, EvenPoints({{0, 0, 0}, {3, 0, 0}}, false),
                     {{"controlInObjectName", "Out"}, {"showSections", false}});
  EXPECT_EQ(d.curve.size(), 30u);
  ASSERT_EQ(d.handles.size(), 4u);
  EXPECT_EQ(d.handles[0].end, d.handles[1].end);  // point 0's "in" and "out" are the same child
}

TEST(PathHiding, HidesThePathAndItsActiveObjectsAtBegin) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide);
    TestGame t;
    nlohmann::json path = PathObject(EvenPoints({{0, 0, 0}, {3, 0, 0}}, false), {{"hidePathOnRuntime", hide}});
    path["children"][1]["active"] = false;
    t.AddScene("S", PathScene(path, nullptr));
    t.Load("S");
    t.Frames(1);
    EXPECT_EQ(t.Object("Path").activeSelf(), !hide);
    EXPECT_EQ(t.Object("Path/P0").activeSelf(), !hide);
    EXPECT_EQ(t.Object("Path/P0/In").activeSelf(), !hide);
    // Below an inactive point nothing is collected, so its handles keep their own flag.
    EXPECT_FALSE(t.Object("Path/P1").activeSelf());
    EXPECT_TRUE(t.Object("Path/P1/In").activeSelf());
  }
}

}  // namespace
}  // namespace rollmaze
