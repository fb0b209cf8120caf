#pragma once

namespace rollmaze {

// Registers every component of the play folder with the scene loader.
void RegisterPlayComponents();

}  // namespace rollmaze
