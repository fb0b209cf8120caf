#pragma once
// How the game writes a run's time for the player: the clock in play, the win panel, the best
// times of the level selection.

#include <string>

namespace rollmaze {

// "7.3" under a minute, "1:02.5" from a minute on. Tenths are rounded up, so a run shown at or
// under the par shown is within it. Negative or not finite: "0.0"; beyond 99:59.9 it stays there.
std::string RunTimeText(double seconds);

}  // namespace rollmaze
