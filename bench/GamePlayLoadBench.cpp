// A play scene from its load to its 30th frame, drawn headless by the real renderer, beside the
// same for the main menu. The play scene builds only the level played, from its file: its heaviest
// level (118, enemy mode) goal is at most 1.3x the main menu. bench/play_scene_cost.sh measures
// the same as whole processes, with their peak memory.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "bench/HeaviestLevel.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlSystem.h"
#include "play/StoreKeys.h"

namespace rollmaze {
namespace {

const std::filesystem::path kContent = ROLLMAZE_CONTENT_DIR;
constexpr int kWidth = 540, kHeight = 960, kFrames = 30;
using bench::kHeaviestLevel;

// A fresh off-screen game (nothing decoded yet) that loads `scene` and runs kFrames frames.
void RunScene(const char* scene) {
  static std::unique_ptr<SdlSystem> sdl = [] {
    std::string error;
    auto started = SdlSystem::Start(true, error);
    if (!started) std::abort();
    return started;
  }();
  std::string error;
  auto display = SdlDisplay::OpenOffscreen(kWidth, kHeight, error);
  if (!display) std::abort();
  SceneRenderer renderer(*display, kContent);
  auto prefs = PreferenceStore::InMemory();
  prefs->SetInt(StoreKeys::kModeSelection, StoreKeys::kModeEnemy);
  prefs->SetInt(StoreKeys::kLevelID, kHeaviestLevel);
  RegisterGameComponents();
  Game game(SceneLibrary(kContent), GameServices{prefs.get(), nullptr, nullptr});
  game.SetScreenSize({kWidth, kHeight});
  game.SetPresenter(&renderer);
  game.LoadSceneNow(scene);
  for (int i = 0; i < kFrames; ++i) game.RunFrame(1.0f / 60);
}

[[maybe_unused]] const auto* const kPlaySceneRun = bench::Ratio("BM_GamePlayRun", "main_menu_run", 1.3, [] {
  return bench::Sides{[](int) { RunScene("MainMenu"); }, [](int) { RunScene("GamePlay"); }};
});

}  // namespace
}  // namespace rollmaze
