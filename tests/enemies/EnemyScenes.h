#pragma once
// Scene pieces for enemy tests, as JSON objects of the scene format.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace rollmaze::testing {

// A static box collider centred at `at`, tagged "Wall" unless told otherwise.
nlohmann::json Box(const std::string& name, Vec2 at, Vec2 size, const std::string& tag = "Wall",
                   bool trigger = false);

// A box given by its edges.
nlohmann::json BoxBetween(const std::string& name, float minX, float minY, float maxX, float maxY);

// A plain object at a position, for markers and spawned copies.
nlohmann::json Point(const std::string& name, Vec2 at);

std::string SceneOf(const std::vector<nlohmann::json>& objects, const std::vector<nlohmann::json>& templates = {});

}  // namespace rollmaze::testing
