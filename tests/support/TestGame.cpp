/*
 * Drives a Game without a window: tests add or load scenes, step frames by hand and look objects
 * up by path. The Game holds raw pointers to the preferences, app services and audio, which are
 * declared before it and so outlive it. Failed lookups and loads are recorded as test failures
 * rather than thrown.
 */
#include "support/TestGame.h"

#include "app/GameComponents.h"
#include "platform/UiElement.h"

namespace rollmaze {

TestGame::TestGame(bool useContent)
    : prefs_(PreferenceStore::InMemory()),
      game_(std::make_unique<Game>(
          SceneLibrary(useContent ? std::filesystem::path(ROLLMAZE_CONTENT_DIR) : std::filesystem::path()),
          GameServices{prefs_.get(), &app, &audio})) {
  RegisterGameComponents();
}

void TestGame::AddScene(const std::string& name, const std::string& json) {
  game_->library().AddInline(name, json);
}

void TestGame::Load(const std::string& name) {
  try {
    game_->LoadSceneNow(name);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "scene " << name << " did not load: " << e.what();
  }
}

void TestGame::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) game_->RunFrame(seconds);
}

void TestGame::RunFor(float seconds, float step) {
  // The margin keeps a rounding error from adding a frame: 1 second in steps of 0.25 runs four.
  for (float t = 0; t < seconds - 1e-6f; t += step) game_->RunFrame(step);
}

SceneObject& TestGame::Object(const std::string& path) {
  SceneObject* o = game_->Find(path);
  if (!o) {
    ADD_FAILURE() << "no object at " << path;
    // Returning the root gives callers a valid reference, so the test can carry on after the
    // failure.
    return game_->root();
  }
  return *o;
}

void TestGame::Tap(const std::string& path) {
  SceneObject& o = Object(path);
  auto* element = o.GetComponent<UiElement>();
  if (!element) {
    ADD_FAILURE() << path << " has no UiElement";
    return;
  }
  auto r = element->GetScreenRect();
  Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // Press and release each get their own frame; set together, the second would replace the first
  // before any frame ran.
  game_->input().SetTouch(centre, TouchPhase::Began);
  game_->RunFrame(1.0f / 60);
  game_->input().SetTouch(centre, TouchPhase::Ended);
  game_->RunFrame(1.0f / 60);
}

}  // namespace rollmaze
