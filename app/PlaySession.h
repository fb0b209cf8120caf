#pragma once
// A play run: the window (or the off-screen target), the game, its services and the input
// script, frame after frame until the game quits, the window closes, --frames is reached or the
// script quits.

#include "app/CommandLine.h"

namespace rollmaze {

// Returns the exit status. Throws UsageError for faults in the options, the script or the
// content (exit 2) and std::exception for anything else (exit 1).
int RunPlay(const PlayOptions& options);

}  // namespace rollmaze
