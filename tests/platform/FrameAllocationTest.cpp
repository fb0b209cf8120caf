// The frame loop itself allocates nothing once a scene has settled.

#include <gtest/gtest.h>

#include "platform/Probes.h"
#include "support/AllocationCounter.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

TEST(FrameAllocation, SettledSceneRunsFramesWithoutHeapAllocation) {
  RegisterProbes();
  std::string objects;
  // Each generated entry ends with a comma, which stays valid JSON because the camera, ball and
  // canvas follow in the scene text.
  for (int i = 0; i < 200; ++i)
    objects += R"({"name": "P)" + std::to_string(i) + R"(", "components": [{"type": "Probe"}]},)";
  for (int i = 0; i < 20; ++i)
    objects += R"({"name": "Wall", "tag": "Wall", "position": [)" + std::to_string(i) +
               R"(, -3, 0], "components": [{"type": "BoxCollider2D"}]},)";
  TestGame t;
  t.AddScene("S", R"({"objects": [)" + objects + R"(
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Ball", "components": [{"type": "PhysicsBody2D", "gravityScale": 0},
                                    {"type": "CircleCollider2D", "radius": 0.4}]},
    {"name": "Canvas", "children": [{"name": "Button", "position": [540, 960, 0], "components": [
      {"type": "UiElement"}, {"type": "UiAnimator"}, {"type": "Button", "target": "P0", "method": "Ping"}]}]}]})");
  t.Load("S");
  // Allocations made while the scene starts up fall into these 60 frames, before the counted
  // stretch begins.
  t.Frames(60);
  StartCountingAllocations();
  // The pointer is volatile so that the compiler cannot drop the new and delete as an unused pair.
  int* volatile probe = new int(1);  // proves the count sees allocations at all
  delete probe;
  // The pair counts as 1, so the delete adds nothing. Without this check a dead counter would also
  // give the 0 expected below.
  ASSERT_EQ(StopCountingAllocations(), 1);
  StartCountingAllocations();
  t.Frames(30);
  EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace
}  // namespace rollmaze
