#include "platform/UiElement.h"

#include <algorithm>
#include <cmath>

#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/UiAnimator.h"

namespace rollmaze {
namespace {

enum class Anchor { Centre, Top, Bottom, Full };

Anchor AnchorOf(const SceneObject& object, Vec2 canvasPoint) {
  const UiElement* outer = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const UiElement* e = o->GetComponent<UiElement>()) outer = e;
  // A label with no rectangle over it goes with the rectangles beside it (a button's caption).
  if (!outer && object.parent())
    for (const auto& sibling : object.parent()->children())
      if (sibling->GetComponent<UiElement>()) return AnchorOf(*sibling, canvasPoint);
  // A group sliding in or out keeps the place of its rest, so that it does not jump on the way.
  float away = 0;
  for (const SceneObject* o = outer ? &outer->object() : &object; o; o = o->parent())
    if (const UiAnimator* a = o->GetComponent<UiAnimator>()) away += a->offRest().y;
  float bottom = canvasPoint.y - away, top = bottom;
  if (outer) {
    ScreenRect r = outer->GetCanvasRect();
    r.y -= away;
    if (r.h >= kCanvasHeight - 1) return Anchor::Full;
    bottom = r.y;
    top = r.y + r.h;
  }
  if (bottom >= kCanvasHeight * 0.75f) return Anchor::Top;
  if (top <= kCanvasHeight * 0.25f) return Anchor::Bottom;
  return Anchor::Centre;
}

// The screen's height beyond the fitted canvas, above it and below it alike; 0 unless taller.
float Spare(const CanvasFit& fit) { return fit.offset.y > 0.5f ? fit.offset.y : 0; }

// How far an edge group moves from its canvas place toward its screen edge: the spare height, less
// what of it that edge's covered strip takes, so that a notch never hides the top bar.
float EdgeShift(float spare, float covered) { return spare - std::min(covered, spare); }

}  // namespace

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

Vec2 CanvasPointOnScreen(const SceneObject& object, Vec2 canvas, Vec2 screen) {
  CanvasFit fit = CanvasFit::For(screen);
  Vec2 p = fit.ToScreen(canvas);
  float spare = Spare(fit);
  if (spare == 0) return p;
  const SafeInsets insets = object.game().safeInsets();
  Anchor anchor = AnchorOf(object, canvas);
  if (anchor == Anchor::Top) p.y += EdgeShift(spare, insets.top);
  if (anchor == Anchor::Bottom) p.y -= EdgeShift(spare, insets.bottom);
  return p;
}

ScreenRect UiElement::GetScreenRectOn(Vec2 screen) const {
  CanvasFit fit = CanvasFit::For(screen);
  auto r = GetCanvasRect();
  Vec2 corner = fit.ToScreen({r.x, r.y});
  ScreenRect s{corner.x, corner.y, r.w * fit.scale, r.h * fit.scale};
  float spare = Spare(fit);
  if (spare == 0) return s;
  const SafeInsets insets = game().safeInsets();
  switch (AnchorOf(object(), object().position().xy())) {
    case Anchor::Top: s.y += EdgeShift(spare, insets.top); break;
    case Anchor::Bottom: s.y -= EdgeShift(spare, insets.bottom); break;
    case Anchor::Full:
      s.y -= spare;
      s.h += 2 * spare;
      break;
    case Anchor::Centre: break;
  }
  return s;
}

ScreenRect UiElement::GetScreenRect() const { return GetScreenRectOn(game().screenSize()); }

}  // namespace rollmaze
