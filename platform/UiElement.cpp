/*
 * Maps the fixed-size UI canvas onto a screen and derives element rectangles and the world's
 * viewport from that mapping. CanvasFit::For supplies the scale and offset that the other
 * screen-space functions build on.
 */
#include "platform/UiElement.h"

#include <algorithm>
#include <cmath>

#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

CanvasFit CanvasFit::For(Vec2 screen) {
  // The tighter axis decides: 1080 x 2400 gives scale 1 and offset (0, 240).
  float scale = std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight);
  return {scale, {(screen.x - kCanvasWidth * scale) / 2, (screen.y - kCanvasHeight * scale) / 2}};
}

float BannerStripHeight(Vec2 screen) { return std::min(screen.x * 50 / 400, screen.y * 0.12f); }

ScreenRect WorldViewport(Vec2 screen) {
  CanvasFit fit = CanvasFit::For(screen);
  // Bars and banner overlap instead of adding up. At 1080 x 1920 there is no bar, so the 135-pixel
  // banner leaves a height of 1785.
  float bottom = std::max(fit.offset.y, BannerStripHeight(screen));
  float top = fit.offset.y + kCanvasHeight * fit.scale;
  return {fit.offset.x, bottom, kCanvasWidth * fit.scale, std::max(top - bottom, 1.0f)};
}

void UiElement::Describe(Binder<UiElement>& b) {
  b.Field("size", &UiElement::size).Field("image", &UiElement::image).Field("color", &UiElement::color);
}

ScreenRect UiElement::GetCanvasRect() const {
  Vec3 p = object().position();
  Vec3 s = object().lossyScale();
  // A mirrored object has negative scale; its rectangle still needs a positive size.
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

ScreenRect UiElement::GetScreenRectOn(Vec2 screen) const {
  CanvasFit fit = CanvasFit::For(screen);
  auto r = GetCanvasRect();
  Vec2 corner = fit.ToScreen({r.x, r.y});
  return {corner.x, corner.y, r.w * fit.scale, r.h * fit.scale};
}

ScreenRect UiElement::GetScreenRect() const { return GetScreenRectOn(game().screenSize()); }

}  // namespace rollmaze
