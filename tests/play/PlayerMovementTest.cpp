// PlayerMovement: its object slides toward a resting or moving finger's x, keeping its height.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::CameraObject;
using testing::SceneOf;

// The screen's left edge, as the camera at (0, 0, -10) with 96 px a unit on 540 px shows it.
constexpr float kLeftEdge = -270.0f / 96;

TEST(PlayerMovement, SlidesTowardTheFingersX) {
  using P = TouchPhase;
  struct Case {
    const char* name;
    P phase;
    float frameTime;
    int frames;
    float x;  // expected
    float z;  // from 1 toward the touch's depth of 10 in front of the camera
    size_t logs;
  };
  const Case cases[] = {
      // 0.02 s: a factor of 0.4 per frame.
      {"moving finger", P::Moved, 0.02f, 1, kLeftEdge * 0.4f, 0.6f, 1},
      {"resting finger, three frames", P::Stationary, 0.02f, 3, kLeftEdge * (1 - 0.6f * 0.6f * 0.6f),
       0.6f * 0.6f * 0.6f, 3},
      {"long frame lands on the finger", P::Moved, 0.05f, 1, kLeftEdge, 0, 1},
      {"beginning touch", P::Began, 0.02f, 1, 0, 1, 0},
      {"ending touch", P::Ended, 0.02f, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    t.AddScene("Slide",
               SceneOf({CameraObject(), {{"name", "Paddle"},
                                         {"position", {0, 3, 1}},
                                         {"components", {{{"type", "PlayerMovement"}}}}}}));
    t.Load("Slide");
    t.Frames(1);
    for (int i = 0; i < c.frames; ++i) {
      t->input().SetTouch({0, 100}, c.phase);
      t.Frames(1, c.frameTime);
    }
    Vec3 at = t.Object("Paddle").position();
    EXPECT_NEAR(at.x, c.x, 1e-4f);
    EXPECT_EQ(at.y, 3);
    EXPECT_NEAR(at.z, c.z, 1e-4f);
    EXPECT_EQ(t.app.logs, std::vector<std::string>(c.logs, "TouchWork"));
  }
}

TEST(PlayerMovement, WithoutACameraNothingHappens) {
  TestGame t;
  t.AddScene("Slide", SceneOf({{{"name", "Paddle"},
                                {"position", {0, 3, 0}},
                                {"components", {{{"type", "PlayerMovement"}}}}}}));
  t.Load("Slide");
  t->input().SetTouch({0, 100}, TouchPhase::Moved);
  t.Frames(2);
  EXPECT_EQ(t.Object("Paddle").position(), (Vec3{0, 3, 0}));
  EXPECT_TRUE(t.app.logs.empty());
}

}  // namespace
}  // namespace rollmaze
