#pragma once
// SceneRenderer: draws a finished frame of the game into an SdlDisplay.
//
// Order: the main camera's background, world sprites through the main camera (SpriteRenderer:
// size in world units times the object's scale, its z rotation; by sortingOrder, then scene
// order), bars at the sides where the 1080 x 1920 UI canvas does not reach, UI elements and text
// labels in hierarchy order over the world, debug lines in the development view, then the ad layer (banner,
// and a shown full-screen ad over everything). Without a main camera no world is drawn.
// The frame is left in the display for screenshots; the caller shows it. The world's settled part
// comes from a cached layer; drawing a settled frame allocates nothing.

#include <filesystem>
#include <vector>

#include "platform/Game.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/PicturePainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorldLayer.h"

namespace rollmaze {

class AdsOnScreen;
class SdlDisplay;
class SpriteRenderer;
class TextLabel;
class UiElement;
struct CanvasFit;

class SceneRenderer final : public FramePresenter {
 public:
  // Sprites come from contentDir/sprites, fonts from contentDir/fonts. The display must outlive it.
  SceneRenderer(SdlDisplay& display, const std::filesystem::path& contentDir);

  // The ads to draw over the game; null draws none. They must outlive their use here.
  void SetAds(const AdsOnScreen* ads) { ads_ = ads; }
  void Present(Game& game) override;
  const WorldLayer& worldLayer() const { return layer_; }

 private:
  void DrawWorld(Game& game, Vec2 screen);
  void SortWorld(const DrawList& list);
  DrawCommand SpriteCommand(const SpriteRenderer& sprite, const Camera& camera, Vec2 screen);
  void DrawBars(const CanvasFit& fit, Vec2 screen);
  void DrawUi(Game& game, const CanvasFit& fit, Vec2 screen);
  // `first`: nothing of the UI has been drawn before it this frame.
  void DrawElement(const UiElement& element, Vec2 screen, bool first);
  void DrawLabel(const TextLabel& label, const UiElement* box, const CanvasFit& fit, Vec2 screen);
  void DrawDebugLines(Game& game, Vec2 screen);
  void DrawAds(const CanvasFit& fit, Vec2 screen);

  SdlDisplay& display_;
  SpriteCache sprites_;
  TextCache texts_;
  PicturePainter painter_;
  WorldLayer layer_;
  std::vector<const SpriteRenderer*> sorted_;  // the world's sprites in draw order
  std::vector<DrawCommand> commands_;
  std::vector<const void*> keys_;
  // This frame: whether the world layer was drawn, and the screen pixels drawn over it since.
  bool layerDrawn_ = false;
  std::vector<PixelRect> drawnOver_;
  const AdsOnScreen* ads_ = nullptr;
};

}  // namespace rollmaze
