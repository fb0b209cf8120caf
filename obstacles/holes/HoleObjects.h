#pragma once
// The scene objects of a level file's holes, as scene-file JSON: the group "Holes" with one
// "Hole0", "Hole1", ... a hole, in the file's order, at its cell's centre in the level's frame.

#include <nlohmann/json.hpp>

#include "play/LevelFile.h"
#include "play/LevelObjects.h"

namespace rollmaze {

nlohmann::json MakeHoleObjects(const LevelLayout& level, const LevelPlacement& at);

}  // namespace rollmaze
