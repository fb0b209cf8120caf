// The moving wall block: what counts as the ball being in its way, a block that holds its whole
// timetable while the ball is there and keeps the rest of it once the ball has gone, and the
// slide it plays leaving each end.

#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "obstacles/movers/MoverBlock.h"
#include "paths/FollowPath.h"
#include "platform/SceneObject.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;

constexpr float kRadius = 0.33f;  // the ball's, a cell being one unit

TEST(MoverWay, TheWayIsTheStretchAheadOfTheLeadingFace) {
  struct Case {
    const char* what;
    Vec2 heading, ball;
    bool inTheWay;
  } cases[] = {
      {"ahead within the reach", {1, 0}, {0.5f + kRadius + 0.05f, 0}, true},
      {"ahead beyond the reach", {1, 0}, {0.5f + kRadius + 0.2f, 0}, false},
      {"behind, touching the trailing face", {1, 0}, {-0.5f - kRadius + 0.01f, 0}, false},
      {"along the side, pressed on it", {1, 0}, {0, 0.5f + kRadius - 0.005f}, false},
      {"at the leading corner, beside the way", {1, 0}, {0.6f, 0.5f + kRadius - 0.005f}, false},
      {"half across the way", {1, 0}, {0.75f, 0.67f}, true},
      {"ahead going down", {0, -1}, {0, -0.5f - kRadius - 0.05f}, true},
      {"above going down", {0, -1}, {0, 0.5f + kRadius + 0.01f}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoverBlock::InTheWay({0, 0}, 1, c.heading, 0.1f, c.ball, kRadius), c.inTheWay) << c.what;
  // In world units: a block of half a unit at (3, 1) and a ball of a cell of that size.
  EXPECT_TRUE(MoverBlock::InTheWay({3, 1}, 0.5f, {-1, 0}, 0.05f, {3 - 0.25f - 0.5f * kRadius - 0.02f, 1}, 0.5f * kRadius));
  EXPECT_FALSE(MoverBlock::InTheWay({3, 1}, 0.5f, {-1, 0}, 0.05f, {3 + 0.25f + 0.5f * kRadius, 1}, 0.5f * kRadius));
}

// A block carried from (0, 0) to (4, 0) and back at 2 units a second, resting a second at each end
// (out from 1 s to 3 s), and a ball (a circle without a body: it stays where it is put) at `ball`.
std::string BlockScene(Vec2 ball, float wait = 1) {
  auto point = [](const char* name, float x, float toward) {
    return json{{"name", name},
                {"position", {x, 0, 0}},
                {"children", {{{"name", "In"}, {"position", {toward, 0, 0}}}, {{"name", "Out"}, {"position", {toward, 0, 0}}}}}};
  };
  json objects = json::array();
  objects.push_back({{"name", "Path"},
                     {"components", {{{"type", "PathDefinition"}, {"loopPath", true}, {"hidePathOnRuntime", false}}}},
                     {"children", {point("Point1", 0, 4.0f / 3), point("Point2", 4, -4.0f / 3)}}});
  objects.push_back(
      {{"name", "Block"},
       {"tag", "Wall"},
       {"components",
        {{{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}},
         {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
         {{"type", "MoverBlock"}, {"carrier", "Block"}, {"way", {1, 0}}, {"side", 1}, {"speed", 2}, {"slide", "mover"}},
         {{"type", "FollowPath"}, {"path", "Path"}, {"moveSpeed", 0.5}, {"waitAtPoints", wait}}}}});
  objects.push_back({{"name", "Sounds"},
                     {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "SoundManager"}}}}});
  objects.push_back({{"name", "Ball"},
                     {"position", {ball.x, ball.y, 0}},
                     {"components", {{{"type", "CircleCollider2D"}, {"radius", kRadius}}}}});
  return json{{"objects", objects}}.dump();
}

struct Carried {
  explicit Carried(Vec2 ball, float wait = 1) {
    t.AddScene("S", BlockScene(ball, wait));
    t.Load("S");
  }
  float x() { return t.Object("Block").position().x; }
  MoverBlock& block() { return *t.Object("Block").GetComponent<MoverBlock>(); }
  size_t Slides() {
    size_t n = 0;
    for (const auto& p : t.audio.played) n += p.clip == "mover";
    return n;
  }
  TestGame t;
};

TEST(MoverHold, TheBallInTheWayHoldsTheTimetableWhichGoesOnOnceItHasGone) {
  Carried c({3, 0});
  c.t.RunFor(2.5f);
  const float held = c.x();
  EXPECT_TRUE(c.block().held());
  EXPECT_LT(held + 0.5f, 3 - kRadius) << "the face stops short of the ball";
  EXPECT_GT(held + 0.5f, 3 - kRadius - MoverBlock::kClearance - 0.05f);
  c.t.RunFor(2);
  EXPECT_FLOAT_EQ(c.x(), held);
  c.t.Object("Ball").SetPosition({3, 5, 0});
  c.t.Frames(1);
  EXPECT_FALSE(c.block().held());
  // The out-travel that was left, then the rest at the end as long as ever.
  const float left = (4 - held) / 2;
  c.t.RunFor(left + 0.5f);
  EXPECT_NEAR(c.x(), 4, 1e-4);
  c.t.RunFor(0.6f);
  EXPECT_LT(c.x(), 4) << "on its way back";
}

TEST(MoverHold, LeavingEachEndPlaysTheSlideOnce) {
  {
    Carried c({2, 5});
    c.t.RunFor(0.9f);
    EXPECT_EQ(c.Slides(), 0u) << "resting at the start";
    c.t.RunFor(0.3f);
    EXPECT_EQ(c.Slides(), 1u);
    c.t.RunFor(3.5f);
    EXPECT_EQ(c.Slides(), 2u) << "out, then back from the far end";
  }
  Carried restless({2, 5}, 0);
  restless.t.RunFor(2.1f);
  EXPECT_EQ(restless.Slides(), 2u) << "without rests: off from the start, and back from the far end at 2 s";
}

TEST(MoverHold, ABallBesideTheLineOrBehindTheBlockDoesNotHoldIt) {
  for (Vec2 ball : {Vec2{2, 0.5f + kRadius}, Vec2{-0.5f - kRadius, 0}}) {
    Carried c(ball);
    c.t.RunFor(2);
    EXPECT_FALSE(c.block().held());
    EXPECT_NEAR(c.x(), 2, 0.05f) << "on its timetable";
  }
}

}  // namespace
}  // namespace rollmaze
