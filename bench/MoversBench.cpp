// One frame of a level's limit of 256 moving wall blocks, each carried back and forth on its own
// path with rests at the ends, and a ball among them: the blocks watching the ball for their way
// (MoverBlock) against the same blocks carried without it. Goal: BM_MoversFrame costs at most
// 1.2x the carrying alone, so that keeping the ball uncrushed stays small beside moving the
// blocks and stepping their bodies.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "platform/ContentLimits.h"
#include "platform/Game.h"

namespace {

using nlohmann::json;

constexpr int kBlocks = static_cast<int>(rollmaze::ContentLimits::kLevelObstacleEntries);
constexpr int kPerRow = 16;

// Rows of 16 blocks, each running three units right of its start and back, resting a second at
// each end; the ball sits in the first block's way, so that one holds and the rest move.
std::string MoversScene(bool watched) {
  json objects = json::array();
  for (int i = 0; i < kBlocks; ++i) {
    const float x = 5.0f * (i % kPerRow), y = 2.0f * (i / kPerRow);
    const std::string name = "Block" + std::to_string(i), path = "Path" + std::to_string(i);
    auto point = [](const char* n, float px, float py, float toward) {
      return json{{"name", n}, {"position", {px, py, 0}},
                  {"children", {{{"name", "In"}, {"position", {toward, 0, 0}}}, {{"name", "Out"}, {"position", {toward, 0, 0}}}}}};
    };
    objects.push_back({{"name", path},
                       {"components", {{{"type", "PathDefinition"}, {"loopPath", true}, {"hidePathOnRuntime", false}}}},
                       {"children", {point("Point1", x, y, 1), point("Point2", x + 3, y, -1)}}});
    json components = {{{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}},
                       {{"type", "BoxCollider2D"}, {"size", {1, 1}}}};
    if (watched)
      components.push_back({{"type", "MoverBlock"}, {"carrier", name}, {"way", {1, 0}}, {"side", 1}, {"speed", 1.5}});
    components.push_back({{"type", "FollowPath"}, {"path", path}, {"moveSpeed", 0.5}, {"waitAtPoints", 1}});
    objects.push_back({{"name", name}, {"tag", "Wall"}, {"position", {x, y, 0}}, {"components", components}});
  }
  objects.push_back({{"name", "Ball"},
                     {"position", {1.9f, 0, 0}},
                     {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.33}}}}});
  return json{{"objects", objects}}.dump();
}

class Movers {
 public:
  explicit Movers(bool watched) : game_(Library(watched), rollmaze::GameServices{}) {
    game_.LoadSceneNow("Movers");
    game_.RunFrame(0.01f);
  }
  void Frame() { game_.RunFrame(1.0f / 60); }

 private:
  static rollmaze::SceneLibrary Library(bool watched) {
    rollmaze::RegisterGameComponents();
    rollmaze::SceneLibrary library;
    library.AddInline("Movers", MoversScene(watched));
    return library;
  }
  rollmaze::Game game_;
};

[[maybe_unused]] const auto* const kMoversFrame =
    rollmaze::bench::Ratio("BM_MoversFrame", "carried_only", 1.2, [] {
      auto carried = std::make_shared<Movers>(false);
      auto watched = std::make_shared<Movers>(true);
      return rollmaze::bench::Sides{[carried](int) { carried->Frame(); }, [watched](int) { watched->Frame(); }};
    });

}  // namespace
