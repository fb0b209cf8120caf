// The frame loop itself allocates nothing once a scene has settled.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Probes.h"
#include "support/TestGame.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new above takes its memory from malloc, so free is the matching release;
// GCC cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace rollmaze {
namespace {

TEST(FrameAllocation, SettledSceneRunsFramesWithoutHeapAllocation) {
  RegisterProbes();
  std::string objects;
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
  t.Frames(60);
  counting = true;
  int* volatile probe = new int(1);  // proves the count sees allocations at all
  delete probe;
  ASSERT_EQ(allocations.exchange(0), 1);
  t.Frames(30);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace rollmaze
