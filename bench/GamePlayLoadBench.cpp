// Loading the shipped "GamePlay" scene (every level at once) beside only parsing its file with the
// same JSON library. Goal: the load within 2x of the parse.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "platform/Game.h"

namespace rollmaze {
namespace {

const char* const kContent = ROLLMAZE_CONTENT_DIR;

std::string GamePlayText() {
  std::ifstream file(std::string(kContent) + "/scenes/GamePlay.json", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void BM_ParseGamePlayJson(benchmark::State& state) {
  std::string text = GamePlayText();
  if (text.empty()) {
    state.SkipWithError("no GamePlay.json in the content folder");
    return;
  }
  bench::RecordBaseline("gameplay_parse",
                        bench::TimedLoop(state, [&](int) { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseGamePlayJson)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlay(benchmark::State& state) {
  RegisterGameComponents();
  Game game(SceneLibrary(kContent), GameServices{});
  bench::ReportRatio(state, "gameplay_parse", bench::TimedLoop(state, [&](int) { game.LoadSceneNow("GamePlay"); }));
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollmaze
