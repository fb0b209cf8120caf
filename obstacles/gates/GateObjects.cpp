/*
 * Writes one JSON object for each gate entry, holding its picture, its bar collider and its Gate
 * component. The entry's way goes out twice, as the object's rotation and as the component's "way"
 * step, and the two must agree because Gate measures along the step while the bar follows the
 * rotation.
 */
#include "obstacles/gates/GateObjects.h"

#include <string>

#include "obstacles/gates/Gates.h"
#include "play/LevelStyle.h"

namespace rollmaze {

using nlohmann::json;

namespace {

constexpr int kOrderGate = 1;  // above the board, below coins

struct Turn {
  double degrees;
  int x, y;
};

// Turning up, (0, 1), counter-clockwise by `degrees` gives (x, y): 90 gives (-1, 0), which is
// Left.
Turn TurnOf(LevelGate::Way way) {
  switch (way) {
    case LevelGate::Way::Up: return {0, 0, 1};
    case LevelGate::Way::Left: return {90, -1, 0};
    case LevelGate::Way::Down: return {180, 0, -1};
    case LevelGate::Way::Right: return {270, 1, 0};
  }
  return {0, 0, 1};
}

}  // namespace

json MakeGateObjects(const LevelLayout& level, const LevelPlacement& at) {
  if (level.gates.empty()) return nullptr;
  const Color wall = at.style->wallColors[at.look];
  constexpr double bar = Gate::kBarThickness;
  json children = json::array();
  for (size_t i = 0; i < level.gates.size(); ++i) {
    const Vec2 p = CellToLocal(level, level.gates[i].at);
    const Turn turn = TurnOf(level.gates[i].way);
    // With bar at 0.1 the offset is -0.55, so the collider spans -0.6 to -0.5 and its upper face
    // lies on the cell's edge.
    children.push_back(
        {{"name", "Gate" + std::to_string(i)}, {"tag", "Gate"}, {"position", {p.x, p.y, 0.0}},
         {"rotation", {0.0, 0.0, turn.degrees}},
         {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "gate"}, {"size", {1, 1}},
                                      {"sortingOrder", kOrderGate}, {"color", {wall.r, wall.g, wall.b, wall.a}}},
                                     {{"type", "BoxCollider2D"}, {"size", {1.0, bar}}, {"offset", {0.0, -0.5 - bar / 2}}},
                                     {{"type", "Gate"}, {"way", {turn.x, turn.y}}}})}});
  }
  return {{"name", "Gates"}, {"children", std::move(children)}};
}

}  // namespace rollmaze
