#pragma once
// Scene text for path tests: a path object whose main points carry "In" and "Out" handles.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace rollmaze::testing {

struct PathPoint {
  Vec3 at;
  Vec3 in, out;  // offsets from the point
  bool hasIn = true, hasOut = true;
};

// Handles a third of the way to the neighbours make each section a straight line run at even
// speed: B(t) = P0 + t (P1 - P0).
std::vector<PathPoint> EvenPoints(const std::vector<Vec3>& at, bool closed);

// The "Path" object: a PathDefinition with `settings` merged in, one child per point.
nlohmann::json PathObject(const std::vector<PathPoint>& points, const nlohmann::json& settings);

// A scene of the path and, unless `follower` is null, a "Mover" object with a FollowPath on "Path".
std::string PathScene(const nlohmann::json& path, const nlohmann::json& follower);

}  // namespace rollmaze::testing
