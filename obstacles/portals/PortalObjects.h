#pragma once
// The scene objects of a level file's portals, as scene-file JSON: the group "Portals" with, for
// entry N, "PortalNA" on its `from` cell and "PortalNB" on its `to` cell, each the other's partner;
// a pair's swirls share a colour that tells it from the level's other pairs.

#include <nlohmann/json.hpp>

#include "play/LevelFile.h"
#include "play/LevelObjects.h"

namespace rollmaze {

nlohmann::json MakePortalObjects(const LevelLayout& level, const LevelPlacement& at);

}  // namespace rollmaze
