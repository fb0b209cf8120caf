#pragma once

namespace rollmaze {

// Registers every component of the enemies folder with the scene loader.
void RegisterEnemiesComponents();

}  // namespace rollmaze
