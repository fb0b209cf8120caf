#pragma once
// SceneBuilder: turns a scene file into a detached tree of objects (no hooks run yet).
//
// {"objects": [ OBJECT, ... ], "templates": [ OBJECT, ... ]}
// OBJECT = {"name": "Ball", "tag": "Untagged", "active": true, "position": [x, y, z],
//           "rotation": [x, y, z], "scale": [x, y, z],
//           "components": [{"type": "CircleCollider2D", "enabled": true, <fields>...}],
//           "children": [ OBJECT, ... ]}
// Only "name" is required. References are object paths from the scene root, or "@Name/..." into
// the templates.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/SceneLibrary.h"
#include "platform/SceneObject.h"

namespace rollmaze {

class Game;

struct BuiltScene {
  std::unique_ptr<SceneObject> root;
  std::unique_ptr<SceneObject> templates;
};

class SceneBuilder {
 public:
  // Throws SceneError naming the file, the object path and the field on any fault: bad JSON, an
  // unknown key, component type or field, a wrong value type or range, a missing asset, a dangling
  // reference, a component's own load check (CheckLoaded), or a limit of ContentLimits passed.
  static BuiltScene Build(Game& game, const SceneLibrary& library, const SceneLibrary::Source& source);
  // The same for a document already parsed (content that the game writes itself, such as a
  // level's objects); `label` names it in errors.
  static BuiltScene Build(Game& game, const SceneLibrary& library, const nlohmann::json& doc,
                          const std::string& label);

 private:
  class Impl;
};

}  // namespace rollmaze
