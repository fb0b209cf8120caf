// The window's touch queue: quick presses are not lost, moves merge, two fingers reach the game
// side by side, and the press that closes an ad never reaches the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  q.Push(0, {10, 20}, TouchPhase::Began);
  q.Push(0, {11, 20}, TouchPhase::Moved);
  q.Push(0, {12, 20}, TouchPhase::Moved);
  q.Push(0, {12, 20}, TouchPhase::Ended);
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
  q.Push(0, {5, 5}, TouchPhase::Began);
  std::vector<Seen> seen = Frames(q, 3);
  EXPECT_EQ(seen[1].count, 1);
  EXPECT_EQ(seen[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(seen[2].phase, TouchPhase::Stationary);
}

TEST(TouchQueue, DroppedPressIsSwallowedUntilItEnds) {
  TouchQueue q;
  EXPECT_FALSE(q.DropPress());
  q.Push(0, {1, 1}, TouchPhase::Began);
  EXPECT_TRUE(q.DropPress());
  q.Push(0, {2, 2}, TouchPhase::Moved);
  q.Push(0, {2, 2}, TouchPhase::Ended);
  EXPECT_TRUE(q.empty());
  q.Push(0, {3, 3}, TouchPhase::Began);  // the next press counts again
  EXPECT_EQ(Frames(q, 1)[0].x, 3);

  TouchQueue whole;  // press and release already queued: both go
  whole.Push(0, {1, 1}, TouchPhase::Began);
  whole.Push(0, {1, 1}, TouchPhase::Ended);
  EXPECT_TRUE(whole.DropPress());
  whole.Push(0, {4, 4}, TouchPhase::Began);
  EXPECT_EQ(Frames(whole, 1)[0].x, 4);
}

// Frame by frame, the phase of each touch the game keeps (by id), "-" when it does not have it.
std::vector<std::string> Phases(TouchQueue& queue, int frames, std::initializer_list<int64_t> ids) {
  static constexpr const char* kNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
  TouchInput input;
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    queue.ApplyNext(input);
    std::string frame;
    for (int64_t id : ids) {
      auto all = input.touches();
      auto it = std::find_if(all.begin(), all.end(), [id](const Touch& t) { return t.id == id; });
      frame += std::string(frame.empty() ? "" : " ") + (it == all.end() ? "-" : kNames[int(it->phase)]);
    }
    seen.push_back(frame);
    input.EndFrame();
  }
  return seen;
}

TEST(TouchQueue, TwoFingersMoveTogetherAndChangePhaseOneAtATime) {
  TouchQueue q;
  q.Push(3, {0, 0}, TouchPhase::Began);
  q.Push(8, {50, 0}, TouchPhase::Began);
  q.Push(3, {1, 0}, TouchPhase::Moved);
  q.Push(8, {49, 0}, TouchPhase::Moved);
  q.Push(3, {2, 0}, TouchPhase::Moved);  // merges past the other finger's move
  q.Push(8, {48, 0}, TouchPhase::Moved);
  q.Push(3, {2, 0}, TouchPhase::Ended);
  q.Push(8, {48, 0}, TouchPhase::Ended);
  EXPECT_EQ(Phases(q, 5, {3, 8}),
            (std::vector<std::string>{"began -", "moved began", "ended moved", "- ended", "- -"}));
  EXPECT_TRUE(q.empty());
}

TEST(TouchQueue, ADroppedPressTakesOnlyItsOwnFinger) {
  TouchQueue q;
  q.Push(1, {0, 0}, TouchPhase::Began);
  q.Push(2, {9, 9}, TouchPhase::Began);
  q.Push(1, {5, 0}, TouchPhase::Moved);
  q.Push(2, {9, 8}, TouchPhase::Moved);
  ASSERT_TRUE(q.DropPress());  // finger 1 closes the ad
  q.Push(1, {6, 0}, TouchPhase::Ended);
  q.Push(1, {7, 0}, TouchPhase::Began);  // a new press of the same finger counts again
  EXPECT_EQ(Phases(q, 3, {1, 2}), (std::vector<std::string>{"- began", "began moved", "stationary stationary"}));
}

}  // namespace
}  // namespace rollmaze
