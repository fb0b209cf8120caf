#pragma once

namespace rollmaze {

// Registers every component of the ads folder with the scene loader.
void RegisterAdsComponents();

}  // namespace rollmaze
