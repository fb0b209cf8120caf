#pragma once
// The scene objects of a level file's gates, as scene-file JSON in the level's own frame (a cell
// one unit): "Gate" + N on each gate's cell (N from 0), a chevron in the walls' colour pointing
// the way, turned with its bar (see Gates.h).

#include <nlohmann/json.hpp>

#include "play/LevelFile.h"
#include "play/LevelObjects.h"

namespace rollmaze {

// The "Gates" group holding them all; null when the level has no gates.
nlohmann::json MakeGateObjects(const LevelLayout& level, const LevelPlacement& at);

}  // namespace rollmaze
