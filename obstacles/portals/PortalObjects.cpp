#include "obstacles/portals/PortalObjects.h"

#include <array>
#include <string>

#include "enemies/EnemyObjects.h"

namespace rollmaze {

using nlohmann::json;

namespace {

constexpr double kSize = 0.9;  // cells
// Above the still things of a level (walls, coins, the finish), under enemies and the ball: the
// turning swirl is drawn every frame, and what is drawn after it in order cannot be kept in the
// world layer (a portal and a coin never share a cell).
constexpr int kOrder = 5;
// Pairs told apart: hues far from each other and from the coins' gold and the enemies' violet.
constexpr std::array<std::array<double, 4>, 6> kPairColours = {{{0.25, 0.85, 1.0, 1.0},
                                                                {1.0, 0.45, 0.3, 1.0},
                                                                {0.4, 1.0, 0.45, 1.0},
                                                                {1.0, 0.4, 0.75, 1.0},
                                                                {0.95, 0.95, 0.95, 1.0},
                                                                {0.3, 0.5, 1.0, 1.0}}};

}  // namespace

json MakePortalObjects(const LevelLayout& level, const LevelPlacement& /*at*/) {
  json portals = json::array();
  for (size_t i = 0; i < level.portals.size(); ++i) {
    const std::string name = "Portal" + std::to_string(i);
    const auto& colour = kPairColours[i % kPairColours.size()];
    const LevelCell ends[2] = {level.portals[i].from, level.portals[i].to};
    for (int end = 0; end < 2; ++end) {
      const Vec2 p = CellToLocal(level, ends[end]);
      portals.push_back({{"name", name + (end == 0 ? "A" : "B")}, {"position", {RoundToFourPlaces(p.x), RoundToFourPlaces(p.y), 0.0}},
                         {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "portal"},
                                                      {"size", {kSize, kSize}}, {"sortingOrder", kOrder},
                                                      {"color", colour}},
                                                     {{"type", "Portal"}, {"partner", "Portals/" + name + (end == 0 ? "B" : "A")},
                                                      {"sound", "portal"}}})}});
    }
  }
  return {{"name", "Portals"}, {"children", std::move(portals)}};
}

}  // namespace rollmaze
