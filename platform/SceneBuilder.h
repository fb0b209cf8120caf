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

 private:
  class Impl;
};

}  // namespace rollmaze
