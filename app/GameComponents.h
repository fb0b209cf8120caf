#pragma once

namespace rollmaze {

// Registers the platform's and every game folder's components; safe to call more than once.
void RegisterGameComponents();

}  // namespace rollmaze
