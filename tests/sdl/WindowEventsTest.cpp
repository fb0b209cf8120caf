// The window's fingers and mouse as touches: every finger by its id up to ten, the mouse as one
// finger apart from them, fingers never seen down ignored, and focus loss cancelling them all.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/TouchQueue.h"
#include "platform/sdl/WindowEvents.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

constexpr int kWidth = 200, kHeight = 400;

class WindowTouches : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    sdl_ = SdlSystem::Start(true, error);
    ASSERT_TRUE(sdl_) << error;
    // Pushing and polling events needs this subsystem. SDL counts its starts, so the one here is
    // matched by the quit in TearDown.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    display_ = SdlDisplay::OpenOffscreen(kWidth, kHeight, error);
    ASSERT_TRUE(display_) << error;
    events_ = std::make_unique<WindowEvents>(*display_, queue_);
  }
  void TearDown() override {
    // The event reader was built on the display and the queue, so it goes first. SDL's event queue
    // belongs to the whole process, and flushing it keeps leftovers of one test out of the next.
    events_.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // SDL gives finger places as fractions of the window, from 0 to 1 with y downwards, while the
  // mouse events below carry pixels.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event's type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // Polls the window and gives the game what the queue holds, then the touches it keeps.
  std::vector<Touch> Frame() {
    events_->Poll(t_.game());
    TouchInput& input = t_.game().input();
    // Each step taken from the queue gets a frame of its own, except that the last one is left
    // open so that its touches can be read.
    while (!queue_.empty()) {
      queue_.ApplyNext(input);
      if (!queue_.empty()) input.EndFrame();
    }
    // Copied before the frame ends, because ending it drops the touches that were lifted or
    // cancelled.
    std::vector<Touch> kept(input.touches().begin(), input.touches().end());
    input.EndFrame();
    return kept;
  }

  std::unique_ptr<SdlSystem> sdl_;
  std::unique_ptr<SdlDisplay> display_;
  TouchQueue queue_;
  std::unique_ptr<WindowEvents> events_;
  TestGame t_;
};

TEST_F(WindowTouches, EveryFingerComesByItsIdInScreenPixelsFromTheBottom) {
  Finger(SDL_FINGERDOWN, 41, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);
  Finger(SDL_FINGERMOTION, 41, 0.5f, 0.75f);
  std::vector<Touch> kept = Frame();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].id, 41);
  // From the top the finger is at 0.75 * 400 = 300, which is 100 from the bottom; across it is 0.5
  // * 200 = 100. The touches stand in the order they came down, not by id.
  EXPECT_EQ(kept[0].position, (Vec2{100, 100}));
  EXPECT_EQ(kept[1].id, 7);
  EXPECT_EQ(kept[1].position, (Vec2{150, 200}));
  Finger(SDL_FINGERUP, 41, 0.5f, 0.75f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
  Frame();
  // A lifted finger is still listed in the frame of its lift, so only the next frame is empty.
  EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowTouches, FingersPastTenAndFingersNeverSeenDownAreIgnored) {
  // Ids 0 to 9 fill the ten places, and 10 and 11 are turned away.
  for (SDL_FingerID id = 0; id < 12; ++id) Finger(SDL_FINGERDOWN, id, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 98, 0.5f, 0.5f);
  EXPECT_EQ(Frame().size(), TouchInput::kMaxTouches);
  Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f);  // came while there was no room: still not seen
  Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f);    // room again
  Frame();
  // The first frame may still list the lifted finger 3, so the count is taken in a second one.
  // Nine fingers remain and 12 comes last, which makes ten again.
  std::vector<Touch> kept = Frame();
  EXPECT_EQ(kept.size(), TouchInput::kMaxTouches);
  EXPECT_EQ(kept.back().id, 12);
}

TEST_F(WindowTouches, TheMouseIsOneFingerApartFromTheFingers) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 40);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);  // while the mouse is down: not seen
  Mouse(SDL_MOUSEMOTION, 30, 40);
  std::vector<Touch> kept = Frame();
  ASSERT_EQ(kept.size(), 1u);
  // The mouse's y is turned over as well: 400 - 40 = 360.
  EXPECT_EQ(kept[0].position, (Vec2{30, 360}));
  EXPECT_EQ(t_.game().input().touchCount(), 1);
  // The order matters: the mouse is lifted first, so finger 6 is accepted, and the next press of
  // the mouse then finds a finger down.
  Mouse(SDL_MOUSEBUTTONUP, 30, 40);
  Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 40);  // while a finger is down: not seen
  Frame();
  kept = Frame();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, 6);
}

TEST_F(WindowTouches, LosingTheFocusCancelsEveryTouch) {
  Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
  Frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  // Polled directly instead of through Frame, so that each step of the cancelling can be looked at
  // by itself.
  events_->Poll(t_.game());
  TouchInput& input = t_.game().input();
  // Each step cancels one touch, the last in the list first. Ending the frame removes it, and the
  // next step cancels the one that is left.
  queue_.ApplyNext(input);
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Cancelled);
  input.EndFrame();
  queue_.ApplyNext(input);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
  input.EndFrame();
  EXPECT_TRUE(input.touches().empty());
  EXPECT_TRUE(queue_.empty());
}

}  // namespace
}  // namespace rollmaze
