#pragma once
// DeferredRoutine: a routine that runs in steps across frames, as a C++20 coroutine.
//
//   DeferredRoutine Blink() { Show(); co_await WaitSeconds{1}; Hide(); co_await NextFrame{}; ... }
//
// Calling a routine method only creates the routine; nothing runs until a component starts it with
// `host.StartRoutine(Blink())`. The first step runs inside StartRoutine; later steps run in the
// frame's routine phase once their wait is over. Waits count scaled time, so TimeScale governs them,
// and a wait of 0 (or NextFrame) resumes on the next frame, never in the same one. A routine belongs
// to its host and is destroyed, mid-wait, when the host's object is deactivated or destroyed; locals
// of the coroutine are then destroyed too, so hold game objects in Handle<T>, not raw pointers,
// across a wait.

#include <exception>
#include <utility>

#include "platform/Coroutine.h"

namespace rollmaze {

class DeferredRoutine {
 public:
  struct promise_type {
    float waitSeconds = 0;  // the step's requested wait
    bool hasWait = false;

    DeferredRoutine get_return_object() {
      return DeferredRoutine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A throwing step would leave the frame half done; the game treats it as a bug.
    void unhandled_exception() { std::terminate(); }
  };

  DeferredRoutine() = default;
  DeferredRoutine(DeferredRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  DeferredRoutine& operator=(DeferredRoutine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  DeferredRoutine(const DeferredRoutine&) = delete;
  DeferredRoutine& operator=(const DeferredRoutine&) = delete;
  ~DeferredRoutine() { Reset(); }

  // An empty (default-made or moved-from) routine counts as done.
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the next step. Does nothing when done. Returns the wait the step ended on (seconds).
  float Step() {
    if (done()) return 0;
    handle_.promise().hasWait = false;
    handle_.resume();
    return handle_.promise().waitSeconds;
  }

 private:
  explicit DeferredRoutine(co::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  co::coroutine_handle<promise_type> handle_;
};

// Suspends the routine for `seconds` of scaled time; 0 or less means until the next frame.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<DeferredRoutine::promise_type> h) const noexcept {
    h.promise().waitSeconds = seconds > 0 ? seconds : 0;
    h.promise().hasWait = true;
  }
  void await_resume() const noexcept {}
};

// Suspends the routine until the next frame.
struct NextFrame : WaitSeconds {};

}  // namespace rollmaze
