// A full-screen ad over the game: while it covers the screen no game time passes and the music is
// muted; UI animations go on; once it is gone the game takes up exactly where it stood.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/PhysicsBody2D.h"
#include "platform/Probes.h"
#include "platform/UiAnimator.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

// Plays the ad: the game asks it whether the screen is covered, and the test flips `on` between
// frames.
struct Cover final : InputCapture {
  bool CapturesInput() const override { return on; }
  bool on = false;
};

// Adds one for each resume and never finishes. The coroutine keeps the reference, so the caller's
// counter must outlive the last resume.
DeferredRoutine Count(int& steps) {
  for (;;) {
    ++steps;
    co_await NextFrame{};
  }
}

TEST(CoveredFrame, NothingOfTheGameMovesWhileAnAdCoversTheScreen) {
  RegisterProbes();
  Journal().clear();
  TestGame t;
  Cover cover;
  t->SetInputCapture(&cover);
  t.AddScene("S", R"({"objects": [
    {"name": "P", "components": [{"type": "Probe", "label": "p"}]},
    {"name": "Ball", "components": [{"type": "PhysicsBody2D", "gravityScale": 0},
                                    {"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Panel", "components": [{"type": "UiAnimator", "duration": 0.5}]}]})");
  t.Load("S");
  t.Frames(1);
  auto* probe = t.Object("P").GetComponent<Probe>();
  int steps = 0;
  probe->StartRoutine(Count(steps));
  probe->ScheduleCall("Ping", 0.5f);
  t.Object("Ball").GetComponent<PhysicsBody2D>()->SetVelocity({1, 0});
  t.Object("Panel").GetComponent<UiAnimator>()->MoveIn(AnimationScope::Self);
  Journal().clear();

  cover.on = true;
  int frames = probe->frames, stepped = steps;
  double time = t->time();
  // Twenty seconds is far beyond the 0.5 s of both the scheduled call and the panel's animation,
  // so only the animation may have finished.
  t.RunFor(20);
  EXPECT_EQ(probe->frames, frames);
  EXPECT_EQ(steps, stepped);
  EXPECT_EQ(t->time(), time);
  EXPECT_EQ(t->deltaTime(), 0);
  EXPECT_EQ(t.Object("Ball").position().x, 0);
  EXPECT_TRUE(Journal().empty()) << "the scheduled call waits";
  EXPECT_TRUE(t.audio.musicMuted);
  EXPECT_FALSE(t.Object("Panel").GetComponent<UiAnimator>()->moving()) << "UI animations go on";

  cover.on = false;
  // Enough for the 0.5 s call to fire once, and for the ball at 1 unit per second to reach about
  // 0.6; counting the covered time would put it near 20.
  t.RunFor(0.6f);
  EXPECT_FALSE(t.audio.musicMuted);
  EXPECT_GT(probe->frames, frames);
  EXPECT_EQ(Journal(), std::vector<std::string>{"p.ping"});
  EXPECT_NEAR(t.Object("Ball").position().x, 0.6f, 0.05f);
  // `cover` was declared after the game and is destroyed before it, so the game must let go of the
  // pointer first.
  t->SetInputCapture(nullptr);
}

}  // namespace
}  // namespace rollmaze
