/*
 * Turns a list of positions into scene text for the path tests. EvenPoints works out the handle
 * offsets, PathObject nests them as children of the point objects, and PathScene wraps the result
 * with an optional follower. Callers may change points or settings between these steps.
 */
#include "PathScenes.h"

namespace rollmaze::testing {
namespace {

nlohmann::json Array(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

std::vector<PathPoint> EvenPoints(const std::vector<Vec3>& at, bool closed) {
  std::vector<PathPoint> points;
  size_t n = at.size();
  for (size_t i = 0; i < n; ++i) {
    PathPoint p{at[i], {}, {}};
    bool hasPrevious = closed || i > 0, hasNext = closed || i + 1 < n;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0. On
    // an open path the ends also compute a neighbour, but leave that handle at zero offset.
    Vec3 previous = at[(i + n - 1) % n], next = at[(i + 1) % n];
    if (hasPrevious) p.in = (previous - at[i]) * (1.0f / 3.0f);
    if (hasNext) p.out = (next - at[i]) * (1.0f / 3.0f);
    points.push_back(p);
  }
  return points;
}

nlohmann::json PathObject(const std::vector<PathPoint>& points, const nlohmann::json& settings) {
  nlohmann::json component = {{"type", "PathDefinition"}};
  component.update(settings);
  nlohmann::json children = nlohmann::json::array();
  for (size_t i = 0; i < points.size(); ++i) {
    nlohmann::json handles = nlohmann::json::array();
    if (points[i].hasIn) handles.push_back({{"name", "In"}, {"position", Array(points[i].in)}});
    if (points[i].hasOut) handles.push_back({{"name", "Out"}, {"position", Array(points[i].out)}});
    children.push_back({{"name", "P" + std::to_string(i)}, {"position", Array(points[i].at)}, {"children", handles}});
  }
  return {{"name", "Path"}, {"components", {component}}, {"children", children}};
}

std::string PathScene(const nlohmann::json& path, const nlohmann::json& follower) {
  nlohmann::json objects = {path};
  if (!follower.is_null()) {
    nlohmann::json component = {{"type", "FollowPath"}, {"path", "Path"}};
    component.update(follower);
    // Starts off the tests' paths, so a follower that never moves can be told apart.
    objects.push_back({{"name", "Mover"}, {"position", {-9, -9, 0}}, {"components", {component}}});
  }
  return nlohmann::json{{"objects", objects}}.dump();
}

}  // namespace rollmaze::testing
