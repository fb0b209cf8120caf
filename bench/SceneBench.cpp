// Frame and scene-load cost of the scene tree, each interleaved with a baseline in the same run.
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
struct FrameSetup {
  FrameSetup() : game(Library(SceneOf(kFrameObjects)), GameServices{}) {
    game.LoadSceneNow("Bench");
    game.RunFrame(0);  // the begin phase
    game.ForEachObject([&](SceneObject& o) { items.push_back(o.components().front().get()); });
  }
  static SceneLibrary Library(const std::string& scene) {
    RegisterBenchComponents();
    SceneLibrary library;
    library.AddInline("Bench", scene);
    return library;
  }
  Game game;
  std::vector<Component*> items;
};

[[maybe_unused]] const auto* const kSceneFrame = bench::Ratio("BM_SceneFrame", "virtual_loop", 1.5, [] {
  auto setup = std::make_shared<FrameSetup>();
  return bench::Sides{[setup](int) {
                        for (Component* item : setup->items) item->OnFrame();
                      },
                      [setup](int) { setup->game.RunFrame(0); }};
});

[[maybe_unused]] const auto* const kLoadScene = bench::Ratio("BM_LoadScene", "json_parse", 2, [] {
  auto text = std::make_shared<std::string>(SceneOf(kLoadObjects));
  auto game = std::make_shared<Game>(FrameSetup::Library(*text), GameServices{});
  return bench::Sides{[text](int) { benchmark::DoNotOptimize(nlohmann::json::parse(*text)); },
                      [game](int) { game->LoadSceneNow("Bench"); }};
});

}  // namespace
}  // namespace rollmaze
