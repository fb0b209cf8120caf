/*
 * Owns one SDL renderer and the window or memory surface it draws into. OpenWindow and
 * OpenOffscreen return an object only once its renderer exists; on failure the destructor releases
 * what was already made. Place, ToggleFullScreen and placement share windowed_, which keeps the
 * windowed size and position while the window fills the screen. SavePng reads the renderer's
 * current pixels, so for a window it must run before Show, after which the back buffer's content
 * is undefined.
 */
#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/ContentLimits.h"
#include "platform/sdl/SpriteCache.h"

namespace rollmaze {

std::unique_ptr<SdlDisplay> SdlDisplay::OpenWindow(int width, int height, const std::string& title,
                                                   std::string& error) {
  std::unique_ptr<SdlDisplay> d(new SdlDisplay);
  d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                std::max(height, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // Not made smaller than it may be remembered, nor than asked for.
  SDL_SetWindowMinimumSize(d->window_, std::clamp(width, 1, kLeastWindowSide), std::clamp(height, 1, kLeastWindowSide));
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Tried when no accelerated renderer with vsync can be made.
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!d->renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Read back from the renderer, since the vsync flag at creation is a request that may not be
  // met.
  if (SDL_GetRendererInfo(d->renderer_, &info) == 0) d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  return d;
}

std::unique_ptr<SdlDisplay> SdlDisplay::OpenOffscreen(int width, int height, std::string& error) {
  std::unique_ptr<SdlDisplay> d(new SdlDisplay);
  d->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!d->surface_) {
    error = std::string("cannot make an off-screen target: ") + SDL_GetError();
    return nullptr;
  }
  d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
  if (!d->renderer_) {
    error = std::string("cannot draw off screen: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  return d;
}

SdlDisplay::~SdlDisplay() {
  // The renderer goes first, because it draws into the surface or window destroyed after it.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

Vec2 SdlDisplay::pixelSize() const {
  int w = 1, h = 1;
  // At least 1 x 1 even on failure, so callers can divide by the size.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {1, 1};
  return {float(std::max(w, 1)), float(std::max(h, 1))};
}

Vec2 SdlDisplay::pixelsPerPoint() const {
  if (!window_) return {1, 1};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Vec2 pixels = pixelSize();
  // A window 400 points wide with 800 pixels gives 2; a side reported as 0 points gives 1 instead
  // of a division by zero.
  return {w > 0 ? pixels.x / float(w) : 1, h > 0 ? pixels.y / float(h) : 1};
}

bool SdlDisplay::visible() const {
  return !window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlDisplay::ToggleFullScreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Saved before the switch: afterwards the window would report the full-screen size, and
  // placement() would answer from windowed_ itself.
  if (!full) windowed_ = placement();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

namespace {

// Whether some display's usable area holds a `width` x `height` window.
bool SizeFitsADisplay(int width, int height) {
  // Both sides must fit the same display. With a usable area of 1920 x 1040, 1600 x 1000 fits and
  // 1000 x 1100 does not.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && width <= r.w && height <= r.h) return true;
  }
  return false;
}

// Whether at least half of the window lies on one display: a window mostly off every display
// could not be moved back by its title bar.
bool MostlyOnADisplay(const SDL_Rect& window) {
  // In 64 bits, so large sides cannot overflow. An 800 x 600 window has 480000 pixels; sharing 400
  // x 600 with a display gives 240000, doubled 480000, which just passes, while 399 x 600 does
  // not.
  const int64_t area = int64_t(window.w) * window.h;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect display{}, shared{};
    if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_IntersectRect(&window, &display, &shared) &&
        2 * int64_t(shared.w) * shared.h >= area)
      return true;
  }
  return false;
}

}  // namespace

bool SdlDisplay::Place(const WindowPlacement& p) {
  if (!window_ || !SizeFitsADisplay(p.width, p.height)) return false;
  SDL_SetWindowSize(window_, p.width, p.height);
  if (MostlyOnADisplay({p.x, p.y, p.width, p.height})) SDL_SetWindowPosition(window_, p.x, p.y);
  // Records what the window reports after the changes, before a switch to full screen hides it.
  windowed_ = placement();
  // This toggles, so it relies on the window not being full screen yet.
  if (p.fullScreen) ToggleFullScreen();
  return true;
}

WindowPlacement SdlDisplay::placement() const {
  if (!window_) return windowed_;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    // Full screen reports the remembered windowed geometry, so a stored placement can restore both
    // states.
    WindowPlacement p = windowed_;
    p.fullScreen = true;
    return p;
  }
  WindowPlacement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

void SdlDisplay::SetIcon(const std::filesystem::path& png) {
  if (!window_) return;
  int width = 0, height = 0;
  if (const std::string problem = PictureSize(png, width, height); !problem.empty()) {
    std::cerr << "window icon " << png.string() << ": " << problem << "\n";
    return;
  }
  // Shrinks but never enlarges, keeping the proportions: a picture twice the limit on its longer
  // side gets scale 0.5. PictureSize has ruled out zero sides, and the lower bound of 1 below
  // keeps a very thin picture from rounding to nothing.
  const double scale = std::min(1.0, double(ContentLimits::kIconSide) / std::max(width, height));
  width = std::max(1, int(std::lround(width * scale)));
  height = std::max(1, int(std::lround(height * scale)));
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (icon && DecodePicture(png, width, height, static_cast<uint32_t*>(icon->pixels), icon->pitch))
    SDL_SetWindowIcon(window_, icon);
  // SDL keeps its own copy of the icon, so the surface can go; freeing null does nothing.
  SDL_FreeSurface(icon);
}

bool SdlDisplay::SavePng(const std::filesystem::path& file, std::string& error) const {
  Vec2 size = pixelSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
  if (ok) {
    // The frame is opaque; whatever alpha the target kept must not make the picture see-through.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    // The top byte is alpha in ARGB8888. The pitch counts bytes, hence the division by 4 to step
    // in pixels.
    auto* pixels = static_cast<Uint32*>(shot->pixels);
    for (int y = 0; y < shot->h; ++y)
      for (int x = 0; x < shot->w; ++x) pixels[y * (shot->pitch / 4) + x] |= 0xff000000u;
    // Closed here, not by SDL_image, which would drop the error of the last flush (a full disk).
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    ok = out && IMG_SavePNG_RW(shot, out, 0) == 0;
    // Closed even when encoding failed, so the handle is not leaked; a failed close also fails the
    // save.
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) error = std::string("cannot write the PNG: ") + SDL_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

void SdlDisplay::Show() {
  if (window_) SDL_RenderPresent(renderer_);
}

}  // namespace rollmaze
