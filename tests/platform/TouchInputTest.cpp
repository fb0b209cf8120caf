// The touches by id: one finger is the first touch through its phases, a second finger takes the
// first touch away until every finger has lifted, ids past the kept number are ignored; and the
// pinch that two fingers make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PinchGesture.h"
#include "platform/TouchInput.h"

namespace rollmaze {
namespace {

using P = TouchPhase;

struct Set {
  int64_t id;
  P phase;
  Vec2 at{};
};

// The phase's value indexes the table, so the names must stand in the order of TouchPhase's
// values; a value past the last name would read beyond the array.
std::string Name(P phase) {
  static constexpr const char* kNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
  return kNames[static_cast<int>(phase)];
}

// "first 5 began | 5 began 7 moved": the first touch ("-" when none), then every kept touch.
std::string Seen(const TouchInput& input) {
  std::string s = "first ";
  // The first touch's phase is printed apart from the list because the two can differ: when finger
  // 2 lands, GetTouch gives finger 1 as cancelled while touches() still holds it as stationary.
  // GetTouch is asked only while touchCount is not zero.
  s += input.touchCount() ? std::to_string(input.GetTouch().id) + " " + Name(input.GetTouch().phase) : "-";
  s += " |";
  for (const Touch& t : input.touches()) s += " " + std::to_string(t.id) + " " + Name(t.phase);
  return s;
}

// Plays one frame per entry of `frames` and gives what the game sees in each.
std::vector<std::string> Play(TouchInput& input, const std::vector<std::vector<Set>>& frames) {
  std::vector<std::string> seen;
  for (const std::vector<Set>& frame : frames) {
    // A frame without entries sets nothing and so shows what the last EndFrame left: 5 began, then
    // an empty frame, reads as 5 stationary.
    for (const Set& s : frame) input.SetTouch(s.id, s.at, s.phase);
    // Read before EndFrame, since that call turns began and moved into stationary and drops the
    // ended touches; read after it, an end would never show.
    seen.push_back(Seen(input));
    input.EndFrame();
  }
  return seen;
}

TEST(TouchInput, KeepsTouchesByIdAndTheFirstOneAsOneFingerWouldBe) {
  struct Case {
    const char* what;
    std::vector<std::vector<Set>> frames;
    std::vector<std::string> seen;
  };
  // In the second-finger case some finger is down from frame 1 until 2 and 3 lift in frame 6. That
  // is why 3, landing after 1 has gone, is still not first, and 4 is. In the newcomer case finger
  // 1 ends in the frame 2 lands, so it is reported as ended rather than cancelled.
  const Case cases[] = {
      {"one finger through its phases",
       {{{5, P::Began}}, {}, {{5, P::Moved}}, {{5, P::Ended}}, {}},
       {"first 5 began | 5 began", "first 5 stationary | 5 stationary", "first 5 moved | 5 moved",
        "first 5 ended | 5 ended", "first - |"}},
      {"a touch first seen moving is down from then on (as one-finger scripts have it)",
       {{{0, P::Moved}}, {}},
       {"first 0 moved | 0 moved", "first 0 stationary | 0 stationary"}},
      {"an end alone counts for its frame only", {{{0, P::Ended}}, {}}, {"first 0 ended | 0 ended", "first - |"}},
      {"a second finger takes the first touch away until every finger has lifted",
       {{{1, P::Began}}, {{2, P::Began}}, {{1, P::Moved}, {2, P::Moved}}, {{1, P::Ended}}, {{3, P::Began}},
        {{2, P::Ended}, {3, P::Ended}}, {{4, P::Began}}},
       {"first 1 began | 1 began", "first 1 cancelled | 1 stationary 2 began", "first - | 1 moved 2 moved",
        "first - | 1 ended 2 stationary", "first - | 2 stationary 3 began", "first - | 2 ended 3 ended",
        "first 4 began | 4 began"}},
      {"two fingers down in one frame: the first is taken at once",
       {{{1, P::Began}, {2, P::Began}}, {}},
       {"first 1 cancelled | 1 began 2 began", "first - | 1 stationary 2 stationary"}},
      {"a finger that lifts as another lands: the newcomer is not first",
       {{{1, P::Began}}, {{1, P::Ended}, {2, P::Began}}, {{2, P::Moved}}},
       {"first 1 began | 1 began", "first 1 ended | 1 ended 2 began", "first - | 2 moved"}},
      {"set twice in a frame: the last setting counts",
       {{{0, P::Began}}, {{0, P::Ended}, {0, P::Began}}, {}},
       {"first 0 began | 0 began", "first 0 began | 0 began", "first 0 stationary | 0 stationary"}},
  };
  for (const Case& c : cases) {
    // A new input for each case: whether a first touch is allowed depends on the fingers of
    // earlier frames, which one case would hand on to the next.
    TouchInput input;
    EXPECT_EQ(Play(input, c.frames), c.seen) << c.what;
  }
}

TEST(TouchInput, PositionsFollowTheirOwnFinger) {
  TouchInput input;
  input.SetTouch(4, {10, 20}, P::Began);
  input.SetTouch(9, {300, 400}, P::Began);
  // Finger 9 has already taken the first touch away, so this move reaches finger 4's entry in
  // touches() but not what GetTouch gives, which stays at (10, 20).
  input.SetTouch(4, {11, 21}, P::Moved);
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].position, (Vec2{11, 21}));
  EXPECT_EQ(input.touches()[1].position, (Vec2{300, 400}));
  EXPECT_EQ(input.GetTouch().position, (Vec2{10, 20})) << "the taken first touch stays where it was taken";
}

TEST(TouchInput, FingersPastTheKeptNumberAndClearedOnesAreNotSeen) {
  TouchInput input;
  // Ids 0 up to the limit fill every place, which makes 100 and 101 newcomers; finger 3, used
  // below, must be among them, so the test needs a limit of at least 4.
  for (int64_t id = 0; id < int64_t(TouchInput::kMaxTouches); ++id) EXPECT_TRUE(input.SetTouch(id, {}, P::Began));
  EXPECT_FALSE(input.SetTouch(100, {1, 1}, P::Began));
  EXPECT_FALSE(input.SetTouch(101, {1, 1}, P::Moved));
  EXPECT_EQ(input.touches().size(), TouchInput::kMaxTouches);
  EXPECT_TRUE(input.SetTouch(3, {2, 2}, P::Moved)) << "a kept finger still moves";
  input.SetTouch(3, {2, 2}, P::Ended);
  input.EndFrame();
  EXPECT_TRUE(input.SetTouch(100, {1, 1}, P::Began)) << "room again once one lifted";

  // Fingers are still down here. Clear must also forget that, or 7 would be denied the first touch
  // until they had lifted.
  input.Clear();
  EXPECT_EQ(Seen(input), "first - |");
  EXPECT_EQ(input.GetTouch().position, (Vec2{0, 0}));
  input.SetTouch(7, {5, 5}, P::Began);
  EXPECT_EQ(Seen(input), "first 7 began | 7 began") << "after a clear the next finger is first";
}

// Two fingers each frame at x = ±half around 200 (and a third when asked): whether the pinch is
// reported, frame by frame.
struct Pair {
  float half;  // < 0: fingers 1 and 2 lifted this frame
  bool third = false;
};

std::vector<bool> Pinches(const std::vector<Pair>& frames, float share = 0.75f) {
  TouchInput input;
  PinchGesture pinch;
  std::vector<bool> seen;
  bool down = false;
  for (const Pair& f : frames) {
    const float half = f.half < 0 ? 0 : f.half;
    const P phase = f.half < 0 ? P::Ended : down ? P::Moved : P::Began;
    input.SetTouch(1, {200 - half, 300}, phase);
    input.SetTouch(2, {200 + half, 300}, phase);
    if (f.third) input.SetTouch(3, {10, 10}, P::Began);
    down = f.half >= 0;
    seen.push_back(pinch.Update(input, share));
    input.EndFrame();
  }
  return seen;
}

TEST(PinchGesture, TwoFingersDrawnTogetherPinchOnce) {
  struct Case {
    const char* what;
    std::vector<Pair> frames;
    std::vector<bool> pinched;
    float share = 0.75f;
  };
  // The distance is 2 * half, so the ratio to the start is half over the first half: 74 / 100 is
  // under 0.75, 75 / 100 is not. The start is where the fingers landed and not their widest: after
  // 100 and 200, a half of 80 gives 0.8 and no pinch, 70 gives 0.7 and one. Fingers that start at
  // one point have a distance of 0, which nothing can fall below.
  const Case cases[] = {
      {"drawn in: once, on the frame under 75%", {{100}, {90}, {76}, {74}, {50}, {20}},
       {false, false, false, true, false, false}},
      {"exactly 75% is not yet a pinch", {{100}, {75}, {74.9f}}, {false, false, true}},
      {"spread apart", {{100}, {150}, {300}}, {false, false, false}},
      {"spread, then in below where they began", {{100}, {200}, {80}, {70}}, {false, false, false, true}},
      {"lifted before far enough", {{100}, {80}, {-1}, {100}, {80}}, {false, false, false, false, false}},
      {"lifted and put down again: a new pinch", {{100}, {50}, {-1}, {100}, {50}},
       {false, true, false, false, true}},
      {"a third finger does not disturb the pair", {{100}, {100, true}, {60}}, {false, false, true}},
      {"fingers that begin at one point", {{0}, {0}, {0}}, {false, false, false}},
      {"a share of 1 or more never pinches", {{100}, {10}}, {false, false}, 1},
      {"a share of 0 never pinches", {{100}, {0.001f}}, {false, false}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Pinches(c.frames, c.share), c.pinched) << c.what;
}

TEST(PinchGesture, OneFingerNeverPinches) {
  TouchInput input;
  PinchGesture pinch;
  input.SetTouch(1, {100, 100}, P::Began);
  EXPECT_FALSE(pinch.Update(input, 0.75f));
  for (float x : {90.0f, 50.0f, 10.0f}) {
    input.EndFrame();
    input.SetTouch(1, {x, 100}, P::Moved);
    EXPECT_FALSE(pinch.Update(input, 0.75f));
  }
}

}  // namespace
}  // namespace rollmaze
