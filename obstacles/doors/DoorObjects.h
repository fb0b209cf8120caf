#pragma once
// The scene objects of a level file's doors, as scene-file JSON in the level's own frame (a cell
// one unit): for pair N, "Door" + N on the door cell (a wall-coloured block, solid, tagged "Wall")
// and "Switch" + N on the switch cell (a pad, a trigger), N from 0.

#include <nlohmann/json.hpp>

#include "play/LevelFile.h"
#include "play/LevelObjects.h"

namespace rollmaze {

// The "Doors" group holding them all; null when the level has no doors.
nlohmann::json MakeDoorObjects(const LevelLayout& level, const LevelPlacement& at);

}  // namespace rollmaze
