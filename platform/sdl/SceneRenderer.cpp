#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Camera.h"
#include "platform/DesktopAds.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiElement.h"
#include "platform/sdl/SdlDisplay.h"

namespace rollmaze {
namespace {

constexpr SDL_Color kBars{8, 10, 16, 255};
// Beyond this many pixels a coordinate is off any screen; skipping it keeps SDL's integer maths sane.
constexpr float kFarPixels = 1e7f;

Uint8 Channel(float v) { return std::isfinite(v) ? Uint8(std::lround(Clamp01(v) * 255)) : 0; }

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

void Fill(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r, &rect);
}

bool Sane(const SDL_FRect& d) {
  for (float v : {d.x, d.y, d.w, d.h})
    if (!std::isfinite(v) || std::fabs(v) > kFarPixels) return false;
  return true;
}

bool OnScreen(const SDL_FRect& d, Vec2 screen) {
  // A rotated rectangle stays inside the circle through its corners.
  float reach = std::hypot(d.w, d.h) / 2;
  float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
  return cx + reach >= 0 && cy + reach >= 0 && cx - reach <= screen.x && cy - reach <= screen.y;
}

// Screen rectangles have their origin bottom-left; SDL's is top-left.
SDL_FRect ToSdl(const ScreenRect& r, Vec2 screen) { return {r.x, screen.y - r.y - r.h, r.w, r.h}; }

// Draws a texture into `dest` rotated by `degrees` (counter-clockwise, y up) and mirrored by the
// signs of the scale. The software renderer builds a buffer the size of a rotated picture, so a
// huge rotated picture is drawn unrotated instead.
void Copy(SDL_Renderer* r, SDL_Texture* texture, const SDL_FRect& dest, float degrees, bool flipX, bool flipY,
          Vec2 screen) {
  if (!texture || !Sane(dest) || dest.w <= 0 || dest.h <= 0 || !OnScreen(dest, screen)) return;
  float angle = std::isfinite(degrees) ? -std::fmod(degrees, 360.0f) : 0;
  if (std::fabs(angle) < 0.01f || double(dest.w) * dest.h > 4.0 * screen.x * screen.y) angle = 0;
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angle == 0 && flip == 0)
    SDL_RenderCopyF(r, texture, nullptr, &dest);
  else
    SDL_RenderCopyExF(r, texture, nullptr, &dest, angle, nullptr, SDL_RendererFlip(flip));
}

}  // namespace

SceneRenderer::SceneRenderer(SdlDisplay& display, const std::filesystem::path& contentDir)
    : display_(display),
      sprites_(display.renderer(), contentDir / "sprites"),
      texts_(display.renderer(), contentDir / "fonts") {}

void SceneRenderer::Present(Game& game) {
  SDL_Renderer* r = display_.renderer();
  Vec2 screen = display_.pixelSize();
  CanvasFit fit = CanvasFit::For(screen);
  Camera* camera = game.mainCamera();
  Color back = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
  SDL_SetRenderDrawColor(r, Channel(back.r), Channel(back.g), Channel(back.b), 255);
  SDL_RenderClear(r);
  DrawWorld(game, screen);
  DrawBars(fit, screen);
  DrawUi(game, fit, screen);
  if (game.debugDraw()) DrawDebugLines(game, screen);
  DrawAds(fit, screen);
  texts_.EndFrame();
}

void SceneRenderer::DrawWorld(Game& game, Vec2 screen) {
  Camera* camera = game.mainCamera();
  if (!camera) return;
  std::vector<const SpriteRenderer*> sprites;
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->isActiveAndEnabled()) sprites.push_back(s);
  });
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  for (const SpriteRenderer* s : sprites) DrawSprite(*s, *camera, screen);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera, Vec2 screen) {
  const SceneObject& o = sprite.object();
  Vec3 scale = o.lossyScale();
  float perUnit = 1 / camera.unitsPerPixel();
  float w = sprite.size.x * scale.x * perUnit, h = sprite.size.y * scale.y * perUnit;
  Vec3 centre = camera.WorldToScreenPoint(o.position());
  SDL_FRect dest{centre.x - std::fabs(w) / 2, screen.y - centre.y - std::fabs(h) / 2, std::fabs(w), std::fabs(h)};
  SDL_Texture* texture = sprite.sprite.empty() ? nullptr : sprites_.Get(sprite.sprite.name);
  if (!texture) texture = sprites_.white();
  if (!texture) return;
  Tint(texture, sprite.color);
  Copy(display_.renderer(), texture, dest, o.rotation().z, w < 0, h < 0, screen);
}

void SceneRenderer::DrawBars(const CanvasFit& fit, Vec2 screen) {
  SDL_Renderer* r = display_.renderer();
  float w = kCanvasWidth * fit.scale, h = kCanvasHeight * fit.scale;
  float left = fit.offset.x, top = screen.y - fit.offset.y - h;
  if (left > 0.5f) {
    Fill(r, {0, 0, left, screen.y}, kBars);
    Fill(r, {left + w, 0, screen.x - left - w, screen.y}, kBars);
  }
  if (top > 0.5f) {
    Fill(r, {0, 0, screen.x, top}, kBars);
    Fill(r, {0, top + h, screen.x, screen.y - top - h}, kBars);
  }
}

void SceneRenderer::DrawUi(Game& game, const CanvasFit& fit, Vec2 screen) {
  // Elements slid off the canvas (an animation's start) stay out of the letterbox bars.
  SDL_Renderer* r = display_.renderer();
  float top = screen.y - fit.offset.y - kCanvasHeight * fit.scale;
  SDL_Rect canvas{int(std::floor(fit.offset.x)), int(std::floor(top)), int(std::ceil(kCanvasWidth * fit.scale)),
                  int(std::ceil(kCanvasHeight * fit.scale))};
  SDL_RenderSetClipRect(r, &canvas);
  game.ForEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* element = dynamic_cast<const UiElement*>(c.get()))
        DrawElement(*element, screen);
      else if (auto* label = dynamic_cast<const TextLabel*>(c.get()))
        DrawLabel(*label, fit, screen);
    }
  });
  SDL_RenderSetClipRect(r, nullptr);
}

void SceneRenderer::DrawElement(const UiElement& element, Vec2 screen) {
  if (element.image.empty()) return;
  SDL_Texture* texture = sprites_.Get(element.image.name);
  if (!texture) texture = sprites_.white();
  if (!texture) return;
  const SceneObject& o = element.object();
  Vec3 scale = o.lossyScale();
  Tint(texture, element.color);
  Copy(display_.renderer(), texture, ToSdl(element.GetScreenRectOn(screen), screen), o.rotation().z, scale.x < 0,
       scale.y < 0, screen);
}

void SceneRenderer::DrawLabel(const TextLabel& label, const CanvasFit& fit, Vec2 screen) {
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
  Vec2 centre = fit.ToScreen(o.position().xy());
  float x = centre.x - w / 2;
  if (const UiElement* box = o.GetComponent<UiElement>(); box && label.alignment != TextAlignment::Center) {
    ScreenRect rect = box->GetScreenRectOn(screen);
    x = label.alignment == TextAlignment::Left ? rect.x : rect.x + rect.w - w;
  }
  SDL_FRect dest{x, screen.y - centre.y - h / 2, w, h};
  // A soft shadow keeps light text readable on light backgrounds.
  float drop = std::max(1.0f, pixels * 0.05f);
  SDL_FRect shadow{dest.x + drop, dest.y + drop, dest.w, dest.h};
  Tint(text.texture, {0, 0, 0, 0.35f * Clamp01(std::isfinite(label.color.a) ? label.color.a : 0)});
  Copy(display_.renderer(), text.texture, shadow, o.rotation().z, false, false, screen);
  Tint(text.texture, label.color);
  Copy(display_.renderer(), text.texture, dest, o.rotation().z, false, false, screen);
}

void SceneRenderer::DrawDebugLines(Game& game, Vec2 screen) {
  Camera* camera = game.mainCamera();
  if (!camera) return;
  SDL_Renderer* r = display_.renderer();
  for (const DebugLine& line : game.debugLines().lines()) {
    Vec3 a = camera->WorldToScreenPoint({line.start.x, line.start.y, 0});
    Vec3 b = camera->WorldToScreenPoint({line.end.x, line.end.y, 0});
    if (!Sane({a.x, a.y, b.x, b.y})) continue;
    SDL_SetRenderDrawColor(r, Channel(line.color.r), Channel(line.color.g), Channel(line.color.b),
                           Channel(line.color.a));
    SDL_RenderDrawLineF(r, a.x, screen.y - a.y, b.x, screen.y - b.y);
  }
}

void SceneRenderer::DrawAds(const CanvasFit& fit, Vec2 screen) {
  if (!ads_) return;
  SDL_Renderer* r = display_.renderer();
  auto text = [&](const std::string& s, float canvasSize, bool bold, float cx, float cy, float wrap, SDL_Color c) {
    RenderedText t = texts_.Get(s, int(std::lround(canvasSize * fit.scale)), bold, int(wrap));
    if (!t.texture) return;
    Tint(t.texture, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    SDL_FRect d{cx - t.width / 2.0f, cy - t.height / 2.0f, float(t.width), float(t.height)};
    SDL_RenderCopyF(r, t.texture, nullptr, &d);
  };
  if (ads_->bannerShowing()) {
    float h = BannerStripHeight(screen);
    Fill(r, {0, screen.y - h, screen.x, h}, {236, 238, 242, 255});
    Fill(r, {0, screen.y - h, screen.x, std::max(1.0f, h * 0.03f)}, {180, 184, 194, 255});
    Fill(r, {h * 0.2f, screen.y - h * 0.75f, h * 0.8f, h * 0.5f}, {250, 188, 40, 255});
    text("Ad", 30, true, h * 0.6f, screen.y - h * 0.5f, 0, {40, 40, 40, 255});
    text(DesktopAds::kBannerLabel, 40, false, screen.x / 2, screen.y - h / 2, 0, {70, 74, 84, 255});
  }
  if (!ads_->interstitialShowing()) return;
  Fill(r, {0, 0, screen.x, screen.y}, {18, 20, 28, 246});
  float cardW = screen.x * 0.84f, cardH = std::min(screen.y * 0.5f, cardW * 1.2f);
  SDL_FRect card{(screen.x - cardW) / 2, (screen.y - cardH) / 2, cardW, cardH};
  Fill(r, card, {244, 246, 250, 255});
  Fill(r, {card.x, card.y, card.w, card.h * 0.3f}, {66, 98, 236, 255});
  text("Advertisement", 80, true, screen.x / 2, card.y + card.h * 0.15f, 0, {255, 255, 255, 255});
  text(ads_->shownAdLabel(), 40, false, screen.x / 2, card.y + card.h * 0.62f, cardW * 0.85f, {50, 54, 66, 255});
  float x = std::max(screen.x, screen.y) * 0.04f;
  text("\xC3\x97", 90, true, screen.x - x * 1.5f, x * 1.5f, 0, {230, 232, 240, 255});
}

}  // namespace rollmaze
