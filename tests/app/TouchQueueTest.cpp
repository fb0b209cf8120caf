// The window's touch queue: quick presses are not lost, moves merge, and the press that closes
// an ad never reaches the game.

#include <gtest/gtest.h>

#include "platform/sdl/TouchQueue.h"

namespace rollmaze {
namespace {

struct Seen {
  int count;
  TouchPhase phase;
  float x;
};

// Applies the queue frame by frame, as the program does, and records what the game sees.
std::vector<Seen> Frames(TouchQueue& queue, int frames) {
  TouchInput input;
  std::vector<Seen> seen;
  for (int i = 0; i < frames; ++i) {
    queue.ApplyNext(input);
    seen.push_back({input.touchCount(), input.GetTouch().phase, input.GetTouch().position.x});
    input.EndFrame();
  }
  return seen;
}

TEST(TouchQueue, PressAndReleaseInOneFrameReachTheGameOnTwoFrames) {
  TouchQueue q;
  q.Push({10, 20}, TouchPhase::Began);
  q.Push({11, 20}, TouchPhase::Moved);
  q.Push({12, 20}, TouchPhase::Moved);
  q.Push({12, 20}, TouchPhase::Ended);
  std::vector<Seen> seen = Frames(q, 5);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen[1].x, 12);  // the two moves became one
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[3].count, 0);
  EXPECT_TRUE(q.empty());
}

TEST(TouchQueue, AHeldTouchWithNoNewsStaysStationary) {
  TouchQueue q;
  q.Push({5, 5}, TouchPhase::Began);
  std::vector<Seen> seen = Frames(q, 3);
  EXPECT_EQ(seen[1].count, 1);
  EXPECT_EQ(seen[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(seen[2].phase, TouchPhase::Stationary);
}

TEST(TouchQueue, DroppedPressIsSwallowedUntilItEnds) {
  TouchQueue q;
  EXPECT_FALSE(q.DropPress());
  q.Push({1, 1}, TouchPhase::Began);
  EXPECT_TRUE(q.DropPress());
  q.Push({2, 2}, TouchPhase::Moved);
  q.Push({2, 2}, TouchPhase::Ended);
  EXPECT_TRUE(q.empty());
  q.Push({3, 3}, TouchPhase::Began);  // the next press counts again
  EXPECT_EQ(Frames(q, 1)[0].x, 3);

  TouchQueue whole;  // press and release already queued: both go
  whole.Push({1, 1}, TouchPhase::Began);
  whole.Push({1, 1}, TouchPhase::Ended);
  EXPECT_TRUE(whole.DropPress());
  whole.Push({4, 4}, TouchPhase::Began);
  EXPECT_EQ(Frames(whole, 1)[0].x, 4);
}

}  // namespace
}  // namespace rollmaze
