#pragma once
// TestGame: a headless game with in-memory services, for tests of every folder.
//
//   TestGame t;
//   t.AddScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
//   t.Load("S");
//   t.Frames(3);

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/AppServices.h"
#include "platform/AudioOutput.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"

namespace rollmaze {

class TestGame {
 public:
  // `useContent`: read scenes and check assets in the shipped content folder.
  explicit TestGame(bool useContent = false);

  Game& game() { return *game_; }
  Game* operator->() { return game_.get(); }
  PreferenceStore& prefs() { return *prefs_; }
  RecordingAppServices app;
  SilentAudio audio;

  void AddScene(const std::string& name, const std::string& json);
  // Loads at once; a SceneError fails the test.
  void Load(const std::string& name);
  void Frames(int count, float seconds = 1.0f / 60);
  // Runs frames of `step` until `seconds` have passed in unscaled time.
  void RunFor(float seconds, float step = 1.0f / 60);
  // The object at the path; fails the test (and returns the root) when there is none.
  SceneObject& Object(const std::string& path);
  // Touch the centre of a named UI object's rectangle and let go on the next frame.
  void Tap(const std::string& path);

 private:
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Game> game_;
};

}  // namespace rollmaze
