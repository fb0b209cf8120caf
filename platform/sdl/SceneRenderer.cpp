/*
 * Draws one frame back to front: world sprites, side bars, UI, debug lines, then ads. World
 * sprites become draw commands in sorting order; the cached layer draws the leading ones and the
 * painter the rest. What lands on top of the layer, sprites and bars alike, is noted in
 * drawnOver_, so that the first UI element may be copied from the layer where that still holds.
 * DrawWorld therefore has to run before DrawBars, and both before DrawUi.
 */
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AdServices.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "platform/sdl/SdlDisplay.h"

namespace rollmaze {
namespace {

constexpr Rgba8 kBars{8, 10, 16, 255};

// Screen rectangles have their origin bottom-left; SDL's is top-left.
PixelRect ToPixels(const ScreenRect& r, Vec2 screen) { return {r.x, screen.y - r.y - r.h, r.w, r.h}; }

// The screen pixels a command may touch, with room for SDL's rounding: its rectangle, or around a
// turned one the square holding the circle through its corners.
PixelRect Footprint(const DrawCommand& c) {
  // Two pixels on each side: an unturned 10 x 10 command at (100, 100) has its centre at 105 and a
  // reach of 7, giving the 14 x 14 square at (98, 98).
  constexpr float kRounding = 2;
  const float reachX = (c.angle == 0 ? c.dest.w : std::hypot(c.dest.w, c.dest.h)) / 2 + kRounding;
  const float reachY = (c.angle == 0 ? c.dest.h : std::hypot(c.dest.w, c.dest.h)) / 2 + kRounding;
  const float cx = c.dest.x + c.dest.w / 2, cy = c.dest.y + c.dest.h / 2;
  return {cx - reachX, cy - reachY, 2 * reachX, 2 * reachY};
}

// Degrees clockwise on screen from a counter-clockwise world angle; a hair of turn is none.
float ScreenAngle(float degrees) {
  // The sign flips because world angles run the other way: 370 becomes -10, and -90 becomes 90.
  float angle = std::isfinite(degrees) ? -std::fmod(degrees, 360.0f) : 0;
  // An exact 0 matters: the painter compares with 0 to choose its unturned path, with copies at
  // the drawn size and plain fills.
  return std::fabs(angle) < 0.01f ? 0 : angle;
}

// Text textures are white: the label's colour tints them, always blended.
void TintText(SDL_Texture* texture, Rgba8 t) {
  SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(texture, t.a);
}

// Beyond this many pixels a line end is off any screen; skipping it keeps SDL's integer maths sane.
bool Near(Vec3 a, Vec3 b) {
  // z is left out since only x and y reach SDL.
  for (float v : {a.x, a.y, b.x, b.y})
    if (!std::isfinite(v) || std::fabs(v) > 1e7f) return false;
  return true;
}

int Flip(bool x, bool y) { return (x ? kMirrorX : 0) | (y ? kMirrorY : 0); }

}  // namespace

// The painter keeps a reference to sprites_, so both must live equally long.
SceneRenderer::SceneRenderer(SdlDisplay& display, const std::filesystem::path& contentDir)
    : display_(display),
      sprites_(display.renderer(), contentDir / "sprites"),
      texts_(display.renderer(), contentDir / "fonts"),
      painter_(display.renderer(), sprites_) {}

// Screen size and canvas fit are read once, so that the passes taking them agree within the frame.
// The caches hear of the frame's end only after the ads, the last pass to use text.
// SDL_RenderPresent is not called here.
void SceneRenderer::Present(Game& game) {
  Vec2 screen = display_.pixelSize();
  CanvasFit fit = CanvasFit::For(screen);
  DrawWorld(game, screen);
  DrawBars(fit, screen);
  DrawUi(game, fit, screen);
  if (game.debugDraw()) DrawDebugLines(game, screen);
  DrawAds(fit, screen);
  texts_.EndFrame();
  sprites_.EndFrame();
}

void SceneRenderer::DrawWorld(Game& game, Vec2 screen) {
  SDL_Renderer* r = display_.renderer();
  Camera* camera = game.mainCamera();
  // Reset ahead of the early return: without a camera the UI must not copy from a layer left by an
  // earlier frame.
  layerDrawn_ = false;
  drawnOver_.clear();
  if (!camera) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    return;
  }
  SortWorld(game.drawables());
  // commands_ and keys_ run in parallel: entry i of both belongs to the same sprite.
  commands_.clear();
  keys_.clear();
  for (const SpriteRenderer* s : sorted_) {
    commands_.push_back(SpriteCommand(*s, *camera, screen));
    keys_.push_back(s);
  }
  Rgba8 back = ToRgba8(camera->backgroundColor);
  // Draw returns the index of the first command the layer did not take. With 10 commands and a
  // result of 7, commands 7 to 9 are painted here. Their footprints are noted even if the painter
  // skips them, which can only make the list of covered areas too large.
  for (size_t i = layer_.Draw(r, painter_, commands_, keys_, back, screen); i < commands_.size(); ++i) {
    painter_.Draw(commands_[i], screen);
    drawnOver_.push_back(Footprint(commands_[i]));
  }
  layerDrawn_ = true;
}

void SceneRenderer::SortWorld(const DrawList& list) {
  // By sortingOrder, equal orders in scene order; an insertion sort needs no buffer.
  sorted_.assign(list.world.begin(), list.world.end());
  // The strict comparison keeps equal orders in place: 2, 1a, 1b becomes 1a, 1b, 2. A list already
  // in order costs one comparison per sprite.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j]->sortingOrder < sorted_[j - 1]->sortingOrder; --j)
      std::swap(sorted_[j], sorted_[j - 1]);
}

DrawCommand SceneRenderer::SpriteCommand(const SpriteRenderer& sprite, const Camera& camera, Vec2 screen) {
  const SceneObject& o = sprite.object();
  Vec3 scale = o.lossyScale();
  float perUnit = 1 / camera.unitsPerPixel();
  // The signs survive until Flip reads them; the rectangle itself takes absolute sizes.
  float w = sprite.size.x * scale.x * perUnit, h = sprite.size.y * scale.y * perUnit;
  // A backdrop as tall as the view framed for the canvas stretches over a taller screen's extra rows.
  float fitted = kCanvasHeight * CanvasFit::For(screen).scale;
  // With a fitted height of 1920 on a screen 2400 high, a sprite 1920 tall grows by 1.25 to 2400,
  // its width unchanged. The one-pixel slack admits backdrops that rounding left slightly short.
  if (screen.y > fitted + 0.5f && std::fabs(h) >= fitted - 1) h *= screen.y / fitted;
  Vec3 centre = camera.WorldToScreenPoint(o.position());
  DrawCommand c;
  c.picture = sprite.sprite.empty() ? nullptr : sprites_.Get(sprite.sprite.name);
  c.dest = {centre.x - std::fabs(w) / 2, screen.y - centre.y - std::fabs(h) / 2, std::fabs(w), std::fabs(h)};
  c.angle = ScreenAngle(o.rotation().z);
  c.flip = Flip(w < 0, h < 0);
  c.tint = ToRgba8(sprite.color);
  return c;
}

void SceneRenderer::DrawBars(const CanvasFit& fit, Vec2 screen) {
  float w = kCanvasWidth * fit.scale, left = fit.offset.x;
  // The right bar takes whatever remains: on a screen 1200 wide with a canvas of 1000 and an
  // offset of 100, it starts at 1100 and is 100 wide.
  if (left > 0.5f) {
    painter_.Fill({0, 0, left, screen.y}, kBars, screen);
    painter_.Fill({left + w, 0, screen.x - left - w, screen.y}, kBars, screen);
    drawnOver_.push_back({0, 0, left, screen.y});
    drawnOver_.push_back({left + w, 0, screen.x - left - w, screen.y});
  }
}

void SceneRenderer::DrawUi(Game& game, const CanvasFit& fit, Vec2 screen) {
  // Elements slid off the canvas (an animation's start) stay out of the letterbox bars; a taller
  // screen has none above or below.
  SDL_Renderer* r = display_.renderer();
  SDL_Rect canvas{int(std::floor(fit.offset.x)), 0, int(std::ceil(kCanvasWidth * fit.scale)), int(screen.y)};
  SDL_RenderSetClipRect(r, &canvas);
  bool first = true;
  for (const DrawList::UiItem& item : game.drawables().ui) {
    if (item.element)
      DrawElement(*item.element, screen, first);
    else
      DrawLabel(*item.label, item.labelBox, fit, screen);
    // Any item uses up the first place, even a label or an element without an image.
    first = false;
  }
  // Debug lines and ads may use the whole screen, so the clip must not outlive the UI.
  SDL_RenderSetClipRect(r, nullptr);
}

void SceneRenderer::DrawElement(const UiElement& element, Vec2 screen, bool first) {
  // Unlike a world sprite, which without a picture becomes a plain rectangle, an element without
  // an image draws nothing.
  if (element.image.empty()) return;
  const SceneObject& o = element.object();
  Vec3 scale = o.lossyScale();
  DrawCommand c;
  c.picture = sprites_.Get(element.image.name);
  c.dest = ToPixels(element.GetScreenRectOn(screen), screen);
  c.angle = ScreenAngle(o.rotation().z);
  c.flip = Flip(scale.x < 0, scale.y < 0);
  c.tint = ToRgba8(element.color);
  // The first element drawn lies right over the world: a bar of it may come from the layer.
  if (first && layerDrawn_ && layer_.CopyOver(display_.renderer(), painter_, c, screen, drawnOver_)) return;
  painter_.Draw(c, screen);
}

void SceneRenderer::DrawLabel(const TextLabel& label, const UiElement* box, const CanvasFit& fit, Vec2 screen) {
  // Clamping would let a NaN through, and rounding it to an integer gives no usable size.
  if (!std::isfinite(label.fontSize)) return;
  int pixels = int(std::lround(std::clamp(label.fontSize * fit.scale, 0.0f, float(TextCache::kMaxPixelSize))));
  LineAlignment lines = label.alignment == TextAlignment::Left    ? LineAlignment::Left
                        : label.alignment == TextAlignment::Right ? LineAlignment::Right
                                                                  : LineAlignment::Center;
  RenderedText text = texts_.Get(label.text, pixels, label.bold, 0, lines);
  if (!text.texture) return;
  const SceneObject& o = label.object();
  // The object's scale (a panel scaling in) scales the rendered text, rather than re-rendering it.
  Vec3 scale = o.lossyScale();
  float w = text.width * std::fabs(scale.x), h = text.height * std::fabs(scale.y);
  Vec2 centre = CanvasPointOnScreen(o, o.position().xy(), screen);
  float x = centre.x - w / 2;
  // Alignment moves the text only when there is a box: right-aligned text 120 wide in a box at x
  // 50, 300 wide, starts at 230. Vertically it stays centred on its object.
  if (box && label.alignment != TextAlignment::Center) {
    ScreenRect rect = box->GetScreenRectOn(screen);
    x = label.alignment == TextAlignment::Left ? rect.x : rect.x + rect.w - w;
  }
  PixelRect dest{x, screen.y - centre.y - h / 2, w, h};
  // A soft shadow keeps light text readable on light backgrounds.
  float drop = std::max(1.0f, pixels * 0.05f);
  PixelRect shadow{dest.x + drop, dest.y + drop, dest.w, dest.h};
  float angle = ScreenAngle(o.rotation().z);
  // The shadow fades with its label: full alpha gives 89 of 255, half alpha 45. It is copied first
  // so the text lies over it.
  TintText(text.shadow, ToRgba8({0, 0, 0, 0.35f * Clamp01(std::isfinite(label.color.a) ? label.color.a : 0)}));
  painter_.Copy(text.shadow, text.width, text.height, shadow, angle, kNoMirror, screen);
  TintText(text.texture, ToRgba8(label.color));
  painter_.Copy(text.texture, text.width, text.height, dest, angle, kNoMirror, screen);
}

void SceneRenderer::DrawDebugLines(Game& game, Vec2 screen) {
  Camera* camera = game.mainCamera();
  if (!camera) return;
  SDL_Renderer* r = display_.renderer();
  for (const DebugLine& line : game.debugLines().lines()) {
    Vec3 a = camera->WorldToScreenPoint({line.start.x, line.start.y, 0});
    Vec3 b = camera->WorldToScreenPoint({line.end.x, line.end.y, 0});
    // One unusable end drops the whole line.
    if (!Near(a, b)) continue;
    Rgba8 c = ToRgba8(line.color);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(r, a.x, screen.y - a.y, b.x, screen.y - b.y);
  }
}

void SceneRenderer::DrawAds(const CanvasFit& fit, Vec2 screen) {
  if (!ads_) return;
  // `canvasSize` is in canvas units and scales with the fit; `cx` and `cy` are the text's centre
  // in pixels from the top left.
  auto text = [&](const std::string& s, float canvasSize, bool bold, float cx, float cy, float wrap, Rgba8 c) {
    RenderedText t = texts_.Get(s, int(std::lround(canvasSize * fit.scale)), bold, int(wrap));
    if (!t.texture) return;
    TintText(t.texture, c);
    PixelRect d{cx - t.width / 2.0f, cy - t.height / 2.0f, float(t.width), float(t.height)};
    painter_.Copy(t.texture, t.width, t.height, d, 0, kNoMirror, screen);
  };
  if (ads_->bannerShowing()) {
    float h = BannerStripHeight(screen);
    painter_.Fill({0, screen.y - h, screen.x, h}, {236, 238, 242, 255}, screen);
    painter_.Fill({0, screen.y - h, screen.x, std::max(1.0f, h * 0.03f)}, {180, 184, 194, 255}, screen);
    // For a strip 100 high the badge spans x 20 to 100, so its text is centred at 60.
    painter_.Fill({h * 0.2f, screen.y - h * 0.75f, h * 0.8f, h * 0.5f}, {250, 188, 40, 255}, screen);
    text("Ad", 30, true, h * 0.6f, screen.y - h * 0.5f, 0, {40, 40, 40, 255});
    text(ads_->bannerLabel(), 40, false, screen.x / 2, screen.y - h / 2, 0, {70, 74, 84, 255});
  }
  if (!ads_->interstitialShowing()) return;
  // Drawn after the banner, so it covers that too; at alpha 246 the frame beneath still shows
  // faintly.
  painter_.Fill({0, 0, screen.x, screen.y}, {18, 20, 28, 246}, screen);
  // On a 1000 x 2000 screen the card is 840 wide and 1000 high, half the screen being less than
  // 1.2 times the width (1008).
  float cardW = screen.x * 0.84f, cardH = std::min(screen.y * 0.5f, cardW * 1.2f);
  PixelRect card{(screen.x - cardW) / 2, (screen.y - cardH) / 2, cardW, cardH};
  painter_.Fill(card, {244, 246, 250, 255}, screen);
  painter_.Fill({card.x, card.y, card.w, card.h * 0.3f}, {66, 98, 236, 255}, screen);
  text("Advertisement", 80, true, screen.x / 2, card.y + card.h * 0.15f, 0, {255, 255, 255, 255});
  text(ads_->shownAdLabel(), 40, false, screen.x / 2, card.y + card.h * 0.62f, cardW * 0.85f, {50, 54, 66, 255});
  // Based on the longer side: at 2000 pixels x is 80, which centres the mark 120 from the top and
  // right edges.
  float x = std::max(screen.x, screen.y) * 0.04f;
  text("\xC3\x97", 90, true, screen.x - x * 1.5f, x * 1.5f, 0, {230, 232, 240, 255});
}

}  // namespace rollmaze
