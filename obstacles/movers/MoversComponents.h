#pragma once

namespace rollmaze {

// Registers every component of the movers folder with the scene loader.
void RegisterMoversComponents();

}  // namespace rollmaze
