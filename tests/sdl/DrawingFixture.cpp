/*
 * Runs a headless game on the shipped content with an off-screen SDL renderer as its presenter,
 * and reads the drawn frame back as pixels. SetUp starts SDL before it opens the target, then
 * hands the renderer to the game.
 */
#include "sdl/DrawingFixture.h"

#include <SDL.h>

#include "play/StoreKeys.h"

namespace rollmaze {

DrawTarget::DrawTarget() {
  std::string error;
  display = SdlDisplay::OpenOffscreen(kScreenWidth, kScreenHeight, error);
  if (!display) {
    ADD_FAILURE() << error;
    // The renderer stays null here, and SetUp's assertion on it ends the test.
    return;
  }
  renderer = std::make_unique<SceneRenderer>(*display, ROLLMAZE_CONTENT_DIR);
}

std::vector<uint32_t> DrawTarget::Pixels() const {
  std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
  if (SDL_RenderReadPixels(display->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenWidth * 4))
    ADD_FAILURE() << SDL_GetError();
  // Forces alpha to 255, so 0x00ff0000 reads as 0xffff0000 and comparisons depend on colour alone.
  for (uint32_t& p : pixels) p |= 0xff000000u;
  return pixels;
}

void DrawingTest::SetUp() {
  std::string error;
  sdl_ = SdlSystem::Start(true, error);
  ASSERT_TRUE(sdl_) << error;
  t_ = std::make_unique<TestGame>(true);
  target_ = std::make_unique<DrawTarget>();
  ASSERT_TRUE(target_->renderer);
  (*t_)->SetScreenSize({kScreenWidth, kScreenHeight});
  (*t_)->SetPresenter(target_->renderer.get());
}

void DrawingTest::LoadGamePlay(int32_t mode, int32_t level) {
  t_->prefs().SetInt(StoreKeys::kModeSelection, mode);
  t_->prefs().SetInt(StoreKeys::kLevelID, level);
  t_->Load("GamePlay");
}

}  // namespace rollmaze
