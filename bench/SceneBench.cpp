// Frame and scene-load cost of the scene tree, each beside a baseline measured in the same run.
// Goals: a frame of 10,000 one-component objects within 1.5x of the bare virtual calls; loading a
// 20,000-object scene within 2x of parsing its JSON.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {
namespace {

constexpr int kFrameObjects = 10000;
constexpr int kLoadObjects = 20000;

class Spinner : public Component {
 public:
  static void Describe(Binder<Spinner>& b) { b.Field("step", &Spinner::step); }
  void OnFrame() override { angle += step; }
  float step = 1;
  float angle = 0;
};

void RegisterBenchComponents() {
  static bool done = [] {
    RegisterGameComponents();
    Registry::Global().Register<Spinner>("Spinner");
    return true;
  }();
  (void)done;
}

std::string SceneOf(int count) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < count; ++i)
    objects.push_back({{"name", "O" + std::to_string(i)},
                       {"position", {i % 100, i / 100, 0}},
                       {"components", {{{"type", "Spinner"}, {"step", 0.5}}}}});
  return nlohmann::json{{"objects", objects}}.dump();
}

// The baseline calls OnFrame on the very same components, so both sides pay the same memory
// layout and only the platform's own work differs.
void BM_PlainVirtualLoop(benchmark::State& state) {
  RegisterBenchComponents();
  SceneLibrary library;
  library.AddInline("Bench", SceneOf(kFrameObjects));
  Game game(std::move(library), GameServices{});
  game.LoadSceneNow("Bench");
  std::vector<Component*> items;
  game.ForEachObject([&](SceneObject& o) { items.push_back(o.components().front().get()); });
  bench::RecordBaseline("virtual_loop", bench::TimedLoop(state, [&](int) {
    for (Component* item : items) item->OnFrame();
  }));
  state.SetItemsProcessed(state.iterations() * kFrameObjects);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_SceneFrame(benchmark::State& state) {
  RegisterBenchComponents();
  SceneLibrary library;
  library.AddInline("Bench", SceneOf(kFrameObjects));
  Game game(std::move(library), GameServices{});
  game.LoadSceneNow("Bench");
  game.RunFrame(0);  // the begin phase
  bench::ReportRatio(state, "virtual_loop", bench::TimedLoop(state, [&](int) { game.RunFrame(0); }));
  state.SetItemsProcessed(state.iterations() * kFrameObjects);
}
BENCHMARK(BM_SceneFrame);

void BM_ParseSceneJson(benchmark::State& state) {
  std::string text = SceneOf(kLoadObjects);
  bench::RecordBaseline("json_parse",
                        bench::TimedLoop(state, [&](int) { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }));
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  RegisterBenchComponents();
  SceneLibrary library;
  library.AddInline("Bench", SceneOf(kLoadObjects));
  Game game(std::move(library), GameServices{});
  bench::ReportRatio(state, "json_parse", bench::TimedLoop(state, [&](int) { game.LoadSceneNow("Bench"); }));
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollmaze
