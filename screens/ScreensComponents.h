#pragma once

namespace rollmaze {

// Registers every component of the screens folder with the scene loader.
void RegisterScreensComponents();

}  // namespace rollmaze
