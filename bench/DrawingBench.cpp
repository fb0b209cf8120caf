// Whole frames of the shipped play scene drawn headless by the real renderer.
// Goals: the heaviest level's frame (enemy mode, level 118: the most objects, 90 of them enemies,
// paths and spawners) at most 2x one
// full-screen texture copy by the same renderer, the cost floor of any frame that shows a full
// screen, and at most 3 ms of CPU; the same frame in the shipped scene with all its levels at most
// 1.05x the scene holding only that level (inactive levels must cost nothing). GamePlay's first
// frame (load, decode, first draw) is timed against the same without drawing.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cctype>
#include <memory>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "bench/BaselineRatio.h"
#include "bench/HeaviestLevel.h"
#include "platform/Game.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlSystem.h"
#include "play/StoreKeys.h"

namespace rollmaze {
namespace {

constexpr int kWidth = 540, kHeight = 960;
using bench::kHeaviestLevel;
constexpr float kFrame = 1.0f / 60;
const std::filesystem::path kContent = ROLLMAZE_CONTENT_DIR;

SdlSystem& Sdl() {
  static std::unique_ptr<SdlSystem> sdl = [] {
    std::string error;
    auto started = SdlSystem::Start(true, error);
    if (!started) std::abort();
    return started;
  }();
  return *sdl;
}

std::unique_ptr<SdlDisplay> Offscreen() {
  Sdl();
  std::string error;
  auto display = SdlDisplay::OpenOffscreen(kWidth, kHeight, error);
  if (!display) std::abort();
  return display;
}

// "GamePlay" with only level `keep` (0-based) left: the other level objects go, and so does every
// other entry of the per-level lists (the arrays as long as the list of levels).
std::string OneLevelGamePlay(int keep) {
  nlohmann::json scene = nlohmann::json::parse(SceneLibrary(kContent).Read("GamePlay").text);
  std::string kept = "Level" + std::to_string(keep + 1);
  size_t levels = 0;
  auto& objects = scene["objects"];
  for (auto it = objects.begin(); it != objects.end();) {
    std::string name = (*it)["name"];
    bool level = name.rfind("Level", 0) == 0 && name.size() > 5 && std::isdigit(static_cast<unsigned char>(name[5]));
    levels += level;
    it = level && name != kept ? objects.erase(it) : it + 1;
  }
  for (auto& object : objects) {
    if (!object.contains("components")) continue;
    for (auto& component : object["components"])
      for (auto& [field, value] : component.items())
        if (value.is_array() && value.size() == levels) value = nlohmann::json::array({value[size_t(keep)]});
  }
  return scene.dump();
}

// A play scene drawn into its own off-screen target, settled; `levelFile` played alone in it when given.
struct DrawnGame {
  DrawnGame(const std::string& scene, int32_t level, bool draw = true, const std::filesystem::path& levelFile = {})
      : display(Offscreen()), renderer(*display, kContent), prefs(PreferenceStore::InMemory()),
        game(Library(), GameServices{prefs.get(), nullptr, nullptr}) {
    if (scene != "GamePlay") game.library().AddInline(scene, OneLevelGamePlay(kHeaviestLevel));
    if (!levelFile.empty()) game.library().SetLevelOverride(levelFile);
    prefs->SetInt(StoreKeys::kModeSelection, StoreKeys::kModeEnemy);
    prefs->SetInt(StoreKeys::kLevelID, level);
    game.SetScreenSize({kWidth, kHeight});
    if (draw) game.SetPresenter(&renderer);
    game.LoadSceneNow(scene);
  }
  static SceneLibrary Library() {
    RegisterGameComponents();
    return SceneLibrary(kContent);
  }
  std::unique_ptr<SdlDisplay> display;
  SceneRenderer renderer;
  std::unique_ptr<PreferenceStore> prefs;
  Game game;
};

// One opaque full-screen texture copied to the same kind of target per step.
struct ScreenCopy {
  ScreenCopy() : display(Offscreen()) {
    texture = SDL_CreateTexture(display->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth,
                                kHeight);
    if (!texture) std::abort();
    std::vector<Uint32> pixels(size_t(kWidth) * kHeight, 0xff336699u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  ~ScreenCopy() { SDL_DestroyTexture(texture); }
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;
  void Step() { SDL_RenderCopy(display->renderer(), texture, nullptr, nullptr); }
  std::unique_ptr<SdlDisplay> display;
  SDL_Texture* texture = nullptr;
};

[[maybe_unused]] const auto* const kHeaviestFrame =
    bench::Ratio("BM_HeaviestLevelFrame", "screen_copy", 2, [] {
      auto copy = std::make_shared<ScreenCopy>();
      auto drawn = std::make_shared<DrawnGame>("GamePlay", kHeaviestLevel);
      for (int i = 0; i < 120; ++i) drawn->game.RunFrame(kFrame);
      return bench::Sides{[copy](int) { copy->Step(); }, [drawn](int) { drawn->game.RunFrame(kFrame); }};
    });

[[maybe_unused]] const auto* const kAllLevelsFrame = bench::Ratio("BM_AllLevelsFrame", "one_level", 1.05, [] {
  auto one = std::make_shared<DrawnGame>("GamePlayOneLevel", 0);
  auto all = std::make_shared<DrawnGame>("GamePlay", kHeaviestLevel);
  for (int i = 0; i < 120; ++i) one->game.RunFrame(kFrame), all->game.RunFrame(kFrame);
  // Inactive levels keep their bodies out of the physics world: both worlds hold as many.
  return bench::Sides{[one](int) { one->game.RunFrame(kFrame); }, [all](int) { all->game.RunFrame(kFrame); },
                      [one, all](benchmark::State& state) {
                        state.counters["bodies_one"] = one->game.physics().world().GetBodyCount();
                        state.counters["bodies_all"] = all->game.physics().world().GetBodyCount();
                      }};
});

// A maze larger than the screen, followed by the camera: its frame while the camera moves (the
// ball put at the corridor's other end every 40 frames, the camera easing after it to the maze's
// edges) against the same frame held still. The backdrop, veil and board stay cached; the walls
// moving over them are drawn each frame, blended. Goal: at most 3x.
[[maybe_unused]] const auto* const kFollowedFrame = bench::Ratio("BM_FollowedMazeFrame", "held_still", 3, [] {
  const std::filesystem::path level = ROLLMAZE_LARGE_LEVEL;
  auto still = std::make_shared<DrawnGame>("GamePlay", 0, true, level);
  auto moving = std::make_shared<DrawnGame>("GamePlay", 0, true, level);
  for (int i = 0; i < 120; ++i) still->game.RunFrame(kFrame), moving->game.RunFrame(kFrame);
  SceneObject* ball = moving->game.Find("Ball");
  SceneObject* maze = moving->game.Find("Level1");
  if (!ball || !maze) std::abort();
  // Cells 9 and 31 of the file's row 31, 11 cells either side of the middle column.
  const float cell = maze->localScale().x, x = 11 * cell, y = -0.6f - 11 * cell;
  return bench::Sides{[still](int) { still->game.RunFrame(kFrame); },
                      [moving, ball, x, y](int i) {
                        if (i % 40 == 0) ball->SetPosition({i % 80 ? -x : x, y, 0});
                        moving->game.RunFrame(kFrame);
                      }};
});

// Each step starts afresh: a new renderer (nothing decoded yet), the scene loaded, one frame.
[[maybe_unused]] const auto* const kFirstFrame = bench::Ratio("BM_GamePlayFirstFrame", "undrawn", 10, [] {
  return bench::Sides{[](int) { DrawnGame("GamePlay", kHeaviestLevel, false).game.RunFrame(kFrame); },
                      [](int) { DrawnGame("GamePlay", kHeaviestLevel).game.RunFrame(kFrame); }};
});

}  // namespace
}  // namespace rollmaze
