#pragma once

namespace rollmaze {

// Registers every component of the menus folder with the scene loader.
void RegisterMenusComponents();

}  // namespace rollmaze
