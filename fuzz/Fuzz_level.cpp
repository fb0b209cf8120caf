// Any level file text is played or fails with a SceneError: the level is built in a small play
// scene, in the enemy mode, and runs a few frames.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameComponents.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneError.h"

namespace {

// The names tie the scene together: LevelBuilder's level "F" is the inline level added below, its
// style is the Manager object, and "@Markers" is the template at the end.
constexpr const char* kScene = R"({"objects": [
  {"name": "Manager", "components": [
    {"type": "LevelSelection", "player": "Ball", "levels": ["Level1"]},
    {"type": "LevelStyle", "wallColors": ["#ffffff"], "boardColors": ["#000000"], "veilColors": ["#00000080"],
     "finishSprites": ["finish"], "markers": "@Markers"}]},
  {"name": "Level1", "active": false, "components": [{"type": "LevelBuilder", "level": "F", "style": "Manager"}]},
  {"name": "Ball", "components": [{"type": "PhysicsBody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]}],
 "templates": [{"name": "Markers", "children": [
  {"name": "Start", "components": [{"type": "SpriteRenderer"}]},
  {"name": "Finish", "tag": "Finish", "components": [{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}]},
  {"name": "OuterClassic"}, {"name": "OuterTime"}, {"name": "OuterEnemy"}, {"name": "Enemies", "active": false}]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rollmaze;
  // A static initialiser runs once per process, so the components are registered before the first
  // game and not again for later inputs.
  static const bool registered = (RegisterGameComponents(), true);
  (void)registered;
  SceneLibrary library;
  library.AddInline("Play", kScene);
  library.AddInlineLevel("F", std::string(reinterpret_cast<const char*>(data), size));
  // A new store for each input keeps one run from affecting the next. It is declared before the
  // game, which holds a bare pointer to it, and so is destroyed after it.
  auto prefs = PreferenceStore::InMemory();
  prefs->SetInt("Mode Selection", 3);
  Game game(std::move(library), {prefs.get(), nullptr, nullptr});
  try {
    game.LoadSceneNow("Play");
  } catch (const SceneError&) {
    return 0;
  }
  // Outside the try block: a SceneError is an accepted result of loading, but one thrown by a
  // frame escapes.
  for (int i = 0; i < 3; ++i) game.RunFrame(1.0f / 60);
  return 0;
}
