#pragma once
// The scene objects of a level file's enemies, as scene-file JSON (the loader builds them like
// any other scene content). Positions are in the level's own frame, a cell one unit; speeds and
// ray lengths are world values, so they are scaled with the level (`scale`).

#include <string>

#include <nlohmann/json.hpp>

#include "play/LevelFile.h"

namespace rollmaze {

// The objects and templates of `level`'s enemies, to go under the object at `groupPath` (the
// level's "Enemies" group): {"objects": [...], "templates": [...]}. Templates (the roamer that the
// spawners copy) are named "WaveEnemy" + `tag`. `cellToLocal` gives a cell's centre in the frame.
struct EnemyObjects {
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json templates = nlohmann::json::array();
};
EnemyObjects MakeEnemyObjects(const LevelLayout& level, float scale, const std::string& groupPath,
                              const std::string& tag);

// A closed path object of two points at (ax, ay) and (bx, by) in the level's frame, back and forth:
// its handles a third of the way to the other end keep the travel straight and even.
nlohmann::json BackAndForthPath(const std::string& name, double ax, double ay, double bx, double by);

// Rounds to four decimals, as the level files' figures are kept.
float RoundToFourPlaces(double v);

}  // namespace rollmaze
