#pragma once
// The scene objects of a level file's movers, as scene-file JSON, to go under the level's
// "Movers" group: for mover N, "MoverNPath" (a closed path of two points, its handles a third of
// the way along so the travel is straight and even), "MoverNTrack" (the line drawn on the board)
// and "MoverN" (the block: tagged "Wall", a kinematic body, its box, MoverBlock and the FollowPath
// that carries it at speed / length sections a second, resting `wait` seconds at each end).

#include <nlohmann/json.hpp>

#include "play/LevelFile.h"
#include "play/LevelObjects.h"

namespace rollmaze {

nlohmann::json MakeMoverObjects(const LevelLayout& level, const LevelPlacement& at);

}  // namespace rollmaze
