// Drawn frames of a settled scene allocate nothing: neither the game's heap nor SDL's (no
// temporary surfaces), nor do frames of one picture moving at many sizes (nothing decoded again);
// and drawing no picture or rectangle, however large or close the camera, makes SDL allocate more
// than a few screens.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/SceneLibrary.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "play/StoreKeys.h"
#include "sdl/DrawingFixture.h"
#include "support/AllocationCounter.h"

namespace rollmaze {
namespace {

void* CountedMalloc(size_t size) { return NoteAllocation(size), std::malloc(size); }
void* CountedCalloc(size_t n, size_t size) { return NoteAllocation(n * size), std::calloc(n, size); }
void* CountedRealloc(void* p, size_t size) { return NoteAllocation(size), std::realloc(p, size); }

// Before SDL makes its first allocation; the functions share malloc's heap, so memory taken
// before stays freeable.
const bool sdlCounted = SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, std::free) == 0;

using DrawAllocation = DrawingTest;

constexpr size_t kScreenBytes = size_t(kScreenWidth) * kScreenHeight * 4;

struct Counted {
  long allocations;
  size_t largest;
  int frames;  // frames counted
};

// Counts what drawing `frames` frames allocates; the game's own frame logic is not counted, nor
// are the frames in which `ticking` (a clock's label) shows a new text, which is drawn anew.
Counted CountDrawing(TestGame& t, SceneRenderer& renderer, int frames, const TextLabel* ticking = nullptr) {
  Counted counted{0, 0, 0};
  t->SetPresenter(nullptr);
  std::string shown = ticking ? ticking->text : std::string();
  for (int i = 0; i < frames; ++i) {
    t.Frames(1);
    bool ticked = ticking && ticking->text != shown;
    if (ticking) shown = ticking->text;
    StartCountingAllocations();
    renderer.Present(t.game());
    long made = StopCountingAllocations();
    if (ticked) continue;
    counted.allocations += made;
    counted.largest = std::max(counted.largest, LargestNotedAllocation());
    ++counted.frames;
  }
  t->SetPresenter(&renderer);
  return counted;
}

TEST_F(DrawAllocation, SettledFramesWithoutTurnedSpritesAllocateNothing) {
  ASSERT_TRUE(sdlCounted);
  StartCountingAllocations();
  void* probe = SDL_malloc(16);  // proves the count sees SDL's allocations
  long probed = StopCountingAllocations();
  SDL_free(probe);
  ASSERT_EQ(probed, 1);
  // Level 8 outside the enemy mode: nothing in it turns. SDL's software renderer turns a picture
  // through temporary surfaces of its own, so the frames of a turned sprite (every level's patrols
  // in the enemy mode, a rolling ball) do allocate. The timed mode's frames counted lie between two
  // ticks of the countdown; the other modes' clock shows tenths, and the frames of its new texts
  // are left out.
  for (int32_t mode : {StoreKeys::kModeClassic, StoreKeys::kModeTimed}) {
    LoadGamePlay(mode, 7);
    t_->Frames(125);
    const TextLabel* clock = mode == StoreKeys::kModeTimed
                                 ? nullptr
                                 : t_->Object("Canvas/TopBar/ClockPanel/Clock").GetComponent<TextLabel>();
    Counted counted = CountDrawing(*t_, *target_->renderer, 30, clock);
    EXPECT_EQ(counted.allocations, 0) << "mode " << mode;
    EXPECT_GE(counted.frames, 20) << "mode " << mode;
  }
}

TEST_F(DrawAllocation, OnePictureAtManySizesMovingIsNotDecodedAgain) {
  // Walls are one picture at many lengths: a roaming camera draws them all, moved, every frame.
  std::string objects = R"({"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]})";
  for (int i = 0; i < 16; ++i)
    objects += R"(, {"name": "Wall)" + std::to_string(i) + R"(", "position": [0, )" + std::to_string(i * 0.5 - 4) +
               R"(, 0], "components": [{"type": "SpriteRenderer", "sprite": "wall_h", "size": [)" +
               std::to_string(1 + i * 0.25) + ", 0.2]}]}";
  t_->AddScene("Walls", R"({"objects": [)" + objects + "]}");
  t_->Load("Walls");
  t_->Frames(2);
  (*t_)->SetPresenter(nullptr);
  long allocations = 0;
  for (int frame = 0; frame < 10; ++frame) {
    for (int i = 0; i < 16; ++i) t_->Object("Wall" + std::to_string(i)).SetLocalPosition({frame % 2 * 0.05f, i * 0.5f - 4, 0});
    t_->Frames(1);
    StartCountingAllocations();
    target_->renderer->Present(t_->game());
    allocations += StopCountingAllocations();
  }
  (*t_)->SetPresenter(target_->renderer.get());
  EXPECT_EQ(allocations, 0);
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
