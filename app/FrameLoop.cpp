/*
 * Alternates frames with pacing; the final frame is not paced.
 */
#include "app/FrameLoop.h"

namespace rollmaze {

int RunFrameLoop(const FrameLoop& loop) {
  for (;;) {
    if (std::optional<int> status = loop.frame()) return *status;
    loop.pace();
  }
}

}  // namespace rollmaze
