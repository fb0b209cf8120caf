#pragma once
// The frame loop of a play run, apart from what one frame does, because a browser runs it
// differently: there the page's animation frame calls each frame.

#include <functional>
#include <optional>
#include <string>

#include "platform/SafeInsets.h"

namespace rollmaze {

struct FrameLoop {
  std::function<std::optional<int>()> frame;  // one frame; an exit status ends the loop
  std::function<void()> pace;                 // between two frames, on the desktop only
  std::function<std::string()> state;         // the state dump, for a browser test to look at
  std::function<void(float, float)> tilt;     // the device's tilt (beta, gamma), from a browser
  std::function<void(SafeInsets)> safeInsets;  // the screen's covered strips, from a browser
};

// Calls loop.frame once a frame until it returns an exit status, and returns that status;
// exceptions from it pass through. In a browser this never returns and the caller's stack is
// gone once it is called: loop's functions must refer to nothing on it. There a status or an
// exception stops the frames and is reported on the page.
int RunFrameLoop(const FrameLoop& loop);

}  // namespace rollmaze
