/*
 * Builds scene pieces as JSON values and joins them into the text that a test game loads. Edges
 * are turned into a centre and size and passed on to the plain box builder, so both kinds of box
 * share one layout.
 */
#include "EnemyScenes.h"

namespace rollmaze::testing {

nlohmann::json Box(const std::string& name, Vec2 at, Vec2 size, const std::string& tag, bool trigger) {
  return {{"name", name},
          {"tag", tag},
          {"position", {at.x, at.y, 0}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", trigger}}}}};
}

// Edges 0.5, -4.5, 1.5, 0.5 give centre (1, -2) and size (1, 5).
nlohmann::json BoxBetween(const std::string& name, float minX, float minY, float maxX, float maxY) {
  return Box(name, {(minX + maxX) / 2, (minY + maxY) / 2}, {maxX - minX, maxY - minY});
}

nlohmann::json Point(const std::string& name, Vec2 at) { return {{"name", name}, {"position", {at.x, at.y, 0}}}; }

std::string SceneOf(const std::vector<nlohmann::json>& objects, const std::vector<nlohmann::json>& templates) {
  nlohmann::json scene = {{"objects", objects}, {"templates", templates}};
  return scene.dump();
}

}  // namespace rollmaze::testing
