#include "obstacles/holes/HoleObjects.h"

#include <string>

#include "enemies/EnemyObjects.h"
#include "play/LevelStyle.h"

namespace rollmaze {

using nlohmann::json;

namespace {

constexpr double kSize = 0.9;  // cells: the pit, its rim tinted in the page's wall colour
constexpr int kOrder = 1;      // on the board, under coins, enemies and the ball

}  // namespace

json MakeHoleObjects(const LevelLayout& level, const LevelPlacement& at) {
  const Color rim = at.style->wallColors[at.look];
  json holes = json::array();
  for (size_t i = 0; i < level.holes.size(); ++i) {
    const Vec2 p = CellToLocal(level, level.holes[i]);
    holes.push_back({{"name", "Hole" + std::to_string(i)}, {"position", {RoundToFourPlaces(p.x), RoundToFourPlaces(p.y), 0.0}},
                     {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "hole"},
                                                  {"size", {kSize, kSize}}, {"sortingOrder", kOrder},
                                                  {"color", {rim.r, rim.g, rim.b, rim.a}}},
                                                 {{"type", "Hole"}, {"sound", "hole"}}})}});
  }
  return {{"name", "Holes"}, {"children", std::move(holes)}};
}

}  // namespace rollmaze
