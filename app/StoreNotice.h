#pragma once
// The on-screen notice of a run whose progress cannot be stored: a strip along the top of the
// canvas, on top of every scene.

namespace rollmaze {

class Game;

inline constexpr const char* kStoreNoticeName = "StoreNotice";

// Adds the notice to the loaded scene unless it is there already (scenes replace it on load).
void ShowStoreNotice(Game& game);

}  // namespace rollmaze
