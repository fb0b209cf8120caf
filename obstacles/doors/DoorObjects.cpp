/*
 * Turns each door entry of a level into a pair of JSON objects, a door and its switch, gathered in
 * one group. Both are placed through CellToLocal and share the wall colour picked by the
 * placement's look. The switch finds its door by path, so the group's name and the doors' names
 * must stay in step with the path written here.
 */
#include "obstacles/doors/DoorObjects.h"

#include <string>

#include "obstacles/doors/Doors.h"
#include "play/LevelStyle.h"

namespace rollmaze {

using nlohmann::json;

namespace {

constexpr int kOrderSwitch = 2, kOrderDoor = 1;  // above the board, below coins; a door over the walls' seams
constexpr double kSwitchSize = 0.8;

json Position(Vec2 p) { return json::array({p.x, p.y, 0.0}); }

// The inner pairs begin with a string, so nlohmann::json makes an object of them; {side, side}
// begins with a number and becomes an array.
json Tinted(const char* sprite, double side, int order, Color tint) {
  return {{"type", "SpriteRenderer"}, {"sprite", sprite}, {"size", {side, side}}, {"sortingOrder", order},
          {"color", {tint.r, tint.g, tint.b, tint.a}}};
}

}  // namespace

json MakeDoorObjects(const LevelLayout& level, const LevelPlacement& at) {
  // Returns before the style is read, so a level without doors needs nothing from `at`.
  if (level.doors.empty()) return nullptr;
  const Color wall = at.style->wallColors[at.look];
  json children = json::array();
  for (size_t i = 0; i < level.doors.size(); ++i) {
    const std::string n = std::to_string(i);
    children.push_back({{"name", "Door" + n}, {"tag", "Wall"}, {"position", Position(CellToLocal(level, level.doors[i].door))},
                        {"components", json::array({Tinted("door", 1, kOrderDoor, wall),
                                                    {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                                                    {{"type", "Door"}, {"sound", "door"}}})}});
    // For i = 0 the path is "Doors/Door0". The picture reaches 0.4 from the centre and the trigger
    // 0.3, so the ball has to overlap the drawn pad a little before it presses.
    children.push_back({{"name", "Switch" + n}, {"position", Position(CellToLocal(level, level.doors[i].switchCell))},
                        {"components", json::array({Tinted("switch", kSwitchSize, kOrderSwitch, wall),
                                                    {{"type", "CircleCollider2D"}, {"radius", DoorSwitch::kPadRadius},
                                                     {"isTrigger", true}},
                                                    {{"type", "DoorSwitch"}, {"door", "Doors/Door" + n},
                                                     {"pressedSprite", "switch_on"}}})}});
  }
  return {{"name", "Doors"}, {"children", std::move(children)}};
}

}  // namespace rollmaze
