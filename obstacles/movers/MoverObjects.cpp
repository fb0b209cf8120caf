/*
 * Builds a path, a track line and a block for each mover. MakeMoverObjects works out the ends and
 * the length in cells once and hands them to the helpers. Positions and the path stay in cells,
 * while the side and speed given to MoverBlock are multiplied by the placement's scale, as that
 * component measures in world units. The block refers to its carrier and path under "Movers", so
 * the caller must put the objects in a group of that name.
 */
#include "obstacles/movers/MoverObjects.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "enemies/EnemyObjects.h"
#include "play/LevelStyle.h"

namespace rollmaze {

using nlohmann::json;

namespace {

// The track on the board; the block above the still things of a level (walls, coins, the finish),
// under enemies and the ball: it is drawn every frame it moves, and what is drawn after it in
// order cannot be kept in the world layer meanwhile.
constexpr int kOrderTrack = -40, kOrderBlock = 5;
constexpr double kTrackWidth = 0.18;               // cells
constexpr float kTrackAlpha = 0.35f;

json Position(double x, double y) { return json::array({RoundToFourPlaces(x), RoundToFourPlaces(y), 0}); }

json ColorJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

json Track(const std::string& name, Vec2 from, Vec2 to, int steps, Color tint) {
  // The tint is a copy, so the block keeps the wall colour's own alpha.
  tint.a = kTrackAlpha;
  const bool across = from.y == to.y;
  // Half the track's width is added beyond each end's centre: 3 steps give 3.18, or 0.09 more at
  // either end.
  const double length = steps + kTrackWidth;
  return {{"name", name}, {"position", Position((from.x + to.x) / 2, (from.y + to.y) / 2)},
          {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", ""},
                                       {"size", {across ? length : kTrackWidth, across ? kTrackWidth : length}},
                                       {"sortingOrder", kOrderTrack}, {"color", ColorJson(tint)}}})}};
}

json Block(const std::string& name, const std::string& group, const LevelMover& m, Vec2 from, Vec2 to,
           int steps, double scale, Color tint) {
  // Dividing by the length leaves a unit step: three cells to the right give (1, 0). This needs
  // two different cells in one row or column.
  const json way = json::array({(to.x - from.x) / steps, (to.y - from.y) / steps});
  // The chevrons point along the line.
  const json turn = json::array({0, 0, from.x == to.x ? 90 : 0});
  // MoverBlock is listed before FollowPath so that its stop flag is set before the carrier moves.
  // The speeds differ in unit: 1.5 cells a second over 3 steps is a moveSpeed of 0.5 sections a
  // second, and at a scale of 0.8 MoverBlock's speed is 1.2.
  return {{"name", name}, {"tag", "Wall"}, {"position", Position(from.x, from.y)}, {"rotation", turn},
          {"components",
           json::array({{{"type", "SpriteRenderer"}, {"sprite", "mover"}, {"size", {1, 1}},
                         {"sortingOrder", kOrderBlock}, {"color", ColorJson(tint)}},
                        {{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}},
                        {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                        {{"type", "MoverBlock"}, {"carrier", group + "/" + name}, {"way", way},
                         {"side", RoundToFourPlaces(scale)}, {"speed", RoundToFourPlaces(m.speed * scale)},
                         {"slide", "mover"}},
                        {{"type", "FollowPath"}, {"path", group + "/" + name + "Path"}, {"moveSpeed", RoundToFourPlaces(m.speed / steps)},
                         {"waitAtPoints", RoundToFourPlaces(m.wait)}}})}};
}

}  // namespace

json MakeMoverObjects(const LevelLayout& level, const LevelPlacement& at) {
  const Color tint = at.style->wallColors[at.look];
  json objects = json::array();
  for (size_t i = 0; i < level.movers.size(); ++i) {
    const LevelMover& m = level.movers[i];
    const std::string name = "Mover" + std::to_string(i);
    const Vec2 from = CellToLocal(level, m.from), to = CellToLocal(level, m.to);
    // On a straight line one of the two terms is 0, so the sum is the distance in cells.
    const int steps = std::abs(m.to.column - m.from.column) + std::abs(m.to.row - m.from.row);
    objects.push_back(BackAndForthPath(name + "Path", from.x, from.y, to.x, to.y));
    objects.push_back(Track(name + "Track", from, to, steps, tint));
    objects.push_back(Block(name, "Movers", m, from, to, steps, at.scale, tint));
  }
  // A bare array without a group object, empty when the level has no movers.
  return objects;
}

}  // namespace rollmaze
