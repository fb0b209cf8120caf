#pragma once

namespace rollmaze {

// Registers every component of the holes folder with the scene loader.
void RegisterHolesComponents();

}  // namespace rollmaze
