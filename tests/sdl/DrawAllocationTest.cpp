// Drawn frames of a settled scene allocate nothing: neither the game's heap nor SDL's (no
// temporary surfaces), and drawing no picture or rectangle, however large or close the camera,
// makes SDL allocate more than a few screens.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <execinfo.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/SceneLibrary.h"
#include "play/StoreKeys.h"
#include "sdl/DrawingFixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<size_t> largestSdlAllocation{0};

void Note(size_t size) {
  if (!counting) return;
  ++allocations; { void* b[12]; int n = backtrace(b, 12); counting = false; backtrace_symbols_fd(b, n, 2); write(2, "--\n", 3); counting = true; }
  size_t seen = largestSdlAllocation;
  while (size > seen && !largestSdlAllocation.compare_exchange_weak(seen, size)) {
  }
}

void* CountedMalloc(size_t size) { return Note(size), std::malloc(size); }
void* CountedCalloc(size_t n, size_t size) { return Note(n * size), std::calloc(n, size); }
void* CountedRealloc(void* p, size_t size) { return Note(size), std::realloc(p, size); }

// Before SDL makes its first allocation; the functions share malloc's heap, so memory taken
// before stays freeable.
const bool sdlCounted = SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, std::free) == 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) { ++allocations; void* b[12]; int n = backtrace(b, 12); counting = false; backtrace_symbols_fd(b, n, 2); write(2, "--\n", 3); counting = true; }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new above takes its memory from malloc, so free is the matching release;
// GCC cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace rollmaze {
namespace {

using DrawAllocation = DrawingTest;

constexpr size_t kScreenBytes = size_t(kScreenWidth) * kScreenHeight * 4;

struct Counted {
  long allocations;
  size_t largest;
};

// Counts what drawing `frames` frames allocates; the game's own frame logic is not counted.
Counted CountDrawing(TestGame& t, SceneRenderer& renderer, int frames) {
  allocations = 0;
  largestSdlAllocation = 0;
  t->SetPresenter(nullptr);
  for (int i = 0; i < frames; ++i) {
    t.Frames(1);
    counting = true;
    renderer.Present(t.game());
    counting = false;
  }
  t->SetPresenter(&renderer);
  return {allocations.load(), largestSdlAllocation.load()};
}

TEST_F(DrawAllocation, SettledFramesOfEveryModeAllocateNothing) {
  ASSERT_TRUE(sdlCounted);
  counting = true;
  void* probe = SDL_malloc(16);  // proves the count sees SDL's allocations
  counting = false;
  SDL_free(probe);
  ASSERT_EQ(allocations.exchange(0), 1);
  // Level 8: nothing in it turns (SDL's software renderer turns a picture through temporary
  // surfaces of its own, so a turned sprite's frames do allocate). The frames counted lie between
  // two ticks of the countdown, whose new text is drawn once.
  for (int32_t mode : {StoreKeys::kModeClassic, StoreKeys::kModeTimed, StoreKeys::kModeEnemy}) {
    LoadGamePlay(mode, 7);
    t_->Frames(125);
    EXPECT_EQ(CountDrawing(*t_, *target_->renderer, 30).allocations, 0) << "mode " << mode;
  }
}

// The shipped play scene with its camera's orthographicSize set to `size`.
std::string ZoomedGamePlay(float size) {
  nlohmann::json scene = nlohmann::json::parse(SceneLibrary(ROLLMAZE_CONTENT_DIR).Read("GamePlay").text);
  for (auto& object : scene["objects"])
    if (object["name"] == "Main Camera") object["components"][0]["orthographicSize"] = size;
  return scene.dump();
}

TEST_F(DrawAllocation, CloseCamerasAndHugeSpritesDrawWithinAFewScreens) {
  // The largest picture kept whole is a background at its own size, four screens here.
  const size_t bound = 4 * kScreenBytes + 4096;
  for (float size : {0.2f, 0.1f}) {
    t_->AddScene("Zoomed", ZoomedGamePlay(size));
    t_->prefs().SetInt(StoreKeys::kLevelID, 7);
    t_->Load("Zoomed");
    EXPECT_LE(CountDrawing(*t_, *target_->renderer, 20).largest, bound) << "orthographicSize " << size;
  }
  t_->AddScene("Huge", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Plain", "components": [{"type": "SpriteRenderer", "size": [400, 400]}]},
    {"name": "Picture", "position": [3, 1, 0], "components": [{"type": "SpriteRenderer", "sprite": "bg_01",
                                                                "size": [400, 400]}]},
    {"name": "Turned", "rotation": [0, 0, 30], "scale": [-1, 1, 1],
     "components": [{"type": "SpriteRenderer", "sprite": "coin", "size": [400, 400]}]}]})");
  t_->Load("Huge");
  EXPECT_LE(CountDrawing(*t_, *target_->renderer, 5).largest, bound) << "sprites of 400 x 400 units";
}

}  // namespace
}  // namespace rollmaze
