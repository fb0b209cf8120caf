#pragma once
// A headless game drawn by the real renderer into an off-screen target, with the shipped content.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlSystem.h"
#include "support/TestGame.h"

namespace rollmaze {

inline constexpr int kScreenWidth = 540, kScreenHeight = 960;

// One off-screen target and the renderer drawing into it.
struct DrawTarget {
  DrawTarget();
  std::unique_ptr<SdlDisplay> display;
  std::unique_ptr<SceneRenderer> renderer;
  // The frame drawn so far, ARGB rows from the top.
  std::vector<uint32_t> Pixels() const;
};

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // "GamePlay" of the shipped content in `mode` on 0-based `level`.
  void LoadGamePlay(int32_t mode, int32_t level);

  std::unique_ptr<SdlSystem> sdl_;
  std::unique_ptr<TestGame> t_;
  std::unique_ptr<DrawTarget> target_;
};

}  // namespace rollmaze
