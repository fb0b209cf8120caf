// Loading the shipped "GamePlay" scene (every level at once) beside only parsing its file with the
// same JSON library. Goal: the load within 2x of the parse.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "platform/Game.h"

namespace rollmaze {
namespace {

const char* const kContent = ROLLMAZE_CONTENT_DIR;

[[maybe_unused]] const auto* const kLoadGamePlay = bench::Ratio("BM_LoadGamePlay", "gameplay_parse", 2, [] {
  auto text = std::make_shared<std::string>(SceneLibrary(kContent).Read("GamePlay").text);
  RegisterGameComponents();
  auto game = std::make_shared<Game>(SceneLibrary(kContent), GameServices{});
  return bench::Sides{[text](int) { benchmark::DoNotOptimize(nlohmann::json::parse(*text)); },
                      [game](int) { game->LoadSceneNow("GamePlay"); },
                      [text](benchmark::State& state) { state.counters["bytes"] = static_cast<double>(text->size()); }};
});

}  // namespace
}  // namespace rollmaze
