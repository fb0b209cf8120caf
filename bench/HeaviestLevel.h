#pragma once
// The shipped level whose frame costs the most (0-based "LevelID"): level 118, the most objects, 90
// of them enemies, paths and spawners. bench/play_scene_cost.sh and bench/web_frame_cost.sh name
// it too.

#include <cstdint>

namespace rollmaze::bench {

inline constexpr int32_t kHeaviestLevel = 117;

}  // namespace rollmaze::bench
