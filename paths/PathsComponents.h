#pragma once

namespace rollmaze {

// Registers every component of the paths folder with the scene loader.
void RegisterPathsComponents();

}  // namespace rollmaze
