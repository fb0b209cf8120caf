#pragma once

namespace rollmaze {

// Registers every component of the portals folder with the scene loader.
void RegisterPortalsComponents();

}  // namespace rollmaze
