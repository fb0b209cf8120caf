#include "platform/sdl/PicturePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/ScaledPng.h"
#include "platform/sdl/SpriteCache.h"

namespace rollmaze {
namespace {

// Beyond this many pixels a coordinate is off any screen; skipping it keeps SDL's integer maths sane.
constexpr float kFarPixels = 1e7f;
// Pictures drawn larger than this many screens are cut to the screen instead of scaled whole.
constexpr double kMaxScreensScaled = 4;
// Pictures of at least this many pixels are written straight into a cached layer, not kept.
constexpr int64_t kStraightPixels = 512 * 512;

bool Sane(const PixelRect& d) {
  for (float v : {d.x, d.y, d.w, d.h})
    if (!std::isfinite(v) || std::fabs(v) > kFarPixels) return false;
  return true;
}

bool OnScreen(const PixelRect& d, Vec2 screen) {
  // A turned rectangle stays inside the circle through its corners.
  float reach = std::hypot(d.w, d.h) / 2;
  float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
  return cx + reach >= 0 && cy + reach >= 0 && cx - reach <= screen.x && cy - reach <= screen.y;
}

bool Drawable(const PixelRect& d, Vec2 screen) { return Sane(d) && d.w > 0 && d.h > 0 && OnScreen(d, screen); }

// The pixels SDL fills for a rectangle: each coordinate truncated.
SDL_Rect Pixels(const PixelRect& d) { return {int(d.x), int(d.y), int(d.w), int(d.h)}; }

SDL_Rect ScreenRect(Vec2 screen) { return {0, 0, int(screen.x), int(screen.y)}; }

bool Inside(const SDL_Rect& r, Vec2 screen) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= int(screen.x) && r.y + r.h <= int(screen.y);
}

bool Huge(const PixelRect& d, Vec2 screen) { return double(d.w) * d.h > kMaxScreensScaled * screen.x * screen.y; }

void SetTint(SDL_Texture* texture, Rgba8 c, bool opaque) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The screen pixels a plain rectangle covers; false when none.
bool FilledPixels(const PixelRect& rect, Vec2 screen, SDL_Rect& visible) {
  if (!Drawable(rect, screen)) return false;
  SDL_Rect pixels = Pixels(rect), all = ScreenRect(screen);
  return pixels.w > 0 && pixels.h > 0 && SDL_IntersectRect(&pixels, &all, &visible);
}

}  // namespace

PicturePainter::PicturePainter(SDL_Renderer* renderer, SpriteCache& sprites) : renderer_(renderer), sprites_(sprites) {
  SDL_RendererInfo info;
  keepsTurned_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Rgba8 ToRgba8(Color c) {
  auto channel = [](float v) { return std::isfinite(v) ? uint8_t(std::lround(Clamp01(v) * 255)) : uint8_t(0); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void PicturePainter::Fill(const PixelRect& rect, Rgba8 colour, Vec2 screen) {
  SDL_Rect visible;
  if (!FilledPixels(rect, screen, visible)) return;
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, &visible);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void PicturePainter::Copy(SDL_Texture* texture, int texW, int texH, PixelRect dest, float angle, int flip,
                          Vec2 screen) {
  if (!texture || texW < 1 || texH < 1 || !Drawable(dest, screen)) return;
  // Turning or mirroring a huge picture would make SDL build a buffer its size: drawn plain instead.
  if (Huge(dest, screen)) angle = 0, flip = kNoMirror;
  if (angle != 0 || flip != kNoMirror) {
    SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &d, angle, nullptr, SDL_RendererFlip(flip));
    return;
  }
  SDL_Rect pixels = Pixels(dest), visible;
  SDL_Rect all = ScreenRect(screen);
  if (pixels.w <= 0 || pixels.h <= 0 || !SDL_IntersectRect(&pixels, &all, &visible)) return;
  if (pixels.w == texW && pixels.h == texH) {
    SDL_Rect source{visible.x - pixels.x, visible.y - pixels.y, visible.w, visible.h};
    SDL_RenderCopy(renderer_, texture, &source, &visible);
  } else if (Inside(pixels, screen)) {
    SDL_RenderCopy(renderer_, texture, nullptr, &pixels);
  } else {
    // Only the part of the texture that lands on the screen is stretched.
    double kx = double(texW) / pixels.w, ky = double(texH) / pixels.h;
    int x0 = int(std::floor((visible.x - pixels.x) * kx)), y0 = int(std::floor((visible.y - pixels.y) * ky));
    int x1 = int(std::ceil((visible.x + visible.w - pixels.x) * kx));
    int y1 = int(std::ceil((visible.y + visible.h - pixels.y) * ky));
    SDL_Rect source{x0, y0, std::max(1, std::min(x1, texW) - x0), std::max(1, std::min(y1, texH) - y0)};
    SDL_RenderCopy(renderer_, texture, &source, &visible);
  }
}

bool PicturePainter::DrawnAsFill(const DrawCommand& c, Vec2 screen) const {
  if (c.angle != 0 || c.flip != kNoMirror) return false;
  if (!c.picture || c.picture->failed) return true;
  SDL_Rect pixels = Pixels(c.dest);
  auto fits = [](int side) { return side >= 1 && side <= SpriteCache::kMaxScaledSide; };
  return c.picture->white == true && !Huge(c.dest, screen) && fits(pixels.w) && fits(pixels.h);
}

bool PicturePainter::SamePixels(const DrawCommand& a, const DrawCommand& b, Vec2 screen) const {
  if (a == b) return true;
  bool drawsA = Drawable(a.dest, screen), drawsB = Drawable(b.dest, screen);
  if (!drawsA || !drawsB) return drawsA == drawsB;
  const Rgba8 &p = a.tint, &q = b.tint;
  if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a || !DrawnAsFill(a, screen) || !DrawnAsFill(b, screen))
    return false;
  // A fill puts its tint on the screen pixels its rectangle covers, wherever the rest of it lies.
  SDL_Rect va{}, vb{};
  bool hitA = FilledPixels(a.dest, screen, va), hitB = FilledPixels(b.dest, screen, vb);
  if (!hitA || !hitB) return hitA == hitB;
  return SDL_RectEquals(&va, &vb);
}

bool PicturePainter::BlendsRectangle(const DrawCommand& c, Vec2 screen, PixelRect& covered) const {
  SDL_Rect visible;
  if (c.tint.a == 0 || c.tint.a == 255 || !DrawnAsFill(c, screen) || !FilledPixels(c.dest, screen, visible))
    return false;
  covered = {float(visible.x), float(visible.y), float(visible.w), float(visible.h)};
  return true;
}

bool PicturePainter::Replaces(const DrawCommand& c, Vec2 screen) const {
  if (!c.picture || c.picture->failed || c.picture->opaque == false || c.angle != 0 || c.flip != kNoMirror ||
      c.tint.r != 255 || c.tint.g != 255 || c.tint.b != 255 || c.tint.a != 255 || !Drawable(c.dest, screen) ||
      Huge(c.dest, screen))
    return false;
  SDL_Rect pixels = Pixels(c.dest);
  return int64_t(pixels.w) * pixels.h >= kStraightPixels && pixels.w <= SpriteCache::kMaxScaledSide &&
         pixels.h <= SpriteCache::kMaxScaledSide;
}

void PicturePainter::ReleaseCopy(const DrawCommand& c) {
  SDL_Rect pixels = Pixels(c.dest);
  if (c.picture) sprites_.Release(*c.picture, pixels.w, pixels.h);
}

bool PicturePainter::WriteStraight(const DrawCommand& c, SDL_Texture* target, Vec2 screen) {
  SDL_Rect pixels = Pixels(c.dest), visible;
  SDL_Rect all = ScreenRect(screen);
  if (!SDL_IntersectRect(&pixels, &all, &visible)) return true;
  std::vector<uint32_t>& line = line_;
  line.resize(size_t(visible.w));
  int from = visible.x - pixels.x;
  auto writeRow = [&](int y, const uint32_t* row) {
    int at = pixels.y + y;
    if (at < visible.y) return true;
    for (int x = 0; x < visible.w; ++x) {
      // RGBA bytes to the target's BGRA.
      uint32_t p = row[from + x];
      if ((p >> 24) != 0xff) {
        c.picture->opaque = false;
        return false;
      }
      line[size_t(x)] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
    }
    SDL_Rect strip{visible.x, at, visible.w, 1};
    return SDL_UpdateTexture(target, &strip, line.data(), visible.w * 4) == 0;
  };
  if (!DecodePngRows(c.picture->file, pixels.w, pixels.h, visible.y - pixels.y + visible.h, writeRow)) return false;
  // Only the pixels on the screen were looked at.
  if (SDL_RectEquals(&visible, &pixels)) c.picture->opaque = true;
  return true;
}

void PicturePainter::Draw(const DrawCommand& c, Vec2 screen) {
  if (!Drawable(c.dest, screen)) return;
  bool plain = c.angle == 0 && c.flip == kNoMirror;
  // A picture that cannot be read shows as its plain rectangle, as a missing one does.
  if (!c.picture || c.picture->failed) {
    if (plain || Huge(c.dest, screen)) return Fill(c.dest, c.tint, screen);
    if (SDL_Texture* white = sprites_.white()) {
      SetTint(white, c.tint, false);
      Copy(white, 4, 4, c.dest, c.angle, c.flip, screen);
    }
    return;
  }
  // A white picture tinted is its tint: a fill, which SDL blends several times faster.
  if (DrawnAsFill(c, screen)) return Fill(c.dest, c.tint, screen);
  SDL_Rect pixels = Pixels(c.dest);
  if (plain && !Huge(c.dest, screen)) {
    if (const ScaledPicture* scaled = sprites_.Scaled(*c.picture, pixels.w, pixels.h)) {
      if (scaled->white) return Fill(c.dest, c.tint, screen);
      SetTint(scaled->texture, c.tint, scaled->opaque);
      Copy(scaled->texture, scaled->width, scaled->height, c.dest, 0, kNoMirror, screen);
    }
    return;
  }
  if (DrawTurned(c, screen)) return;
  if (SDL_Texture* full = sprites_.Full(*c.picture)) {
    SetTint(full, c.tint, false);
    Copy(full, c.picture->width, c.picture->height, c.dest, c.angle, c.flip, screen);
  }
}

bool PicturePainter::DrawTurned(const DrawCommand& c, Vec2 screen) {
  if (!keepsTurned_ || Huge(c.dest, screen)) return false;
  const TurnedPicture* turned = sprites_.Turned(*c.picture, {c.dest.w, c.dest.h, c.angle, c.flip});
  if (!turned) return false;
  SetTint(turned->texture, c.tint, false);
  // Where SDL puts a turned drawing: from its position's whole pixels, as it truncates them.
  const SDL_Rect at{int(c.dest.x) - turned->margin, int(c.dest.y) - turned->margin, turned->side, turned->side};
  SDL_RenderCopy(renderer_, turned->texture, nullptr, &at);
  return true;
}

}  // namespace rollmaze
