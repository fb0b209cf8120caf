#include "platform/sdl/ScaledPng.h"

#include <SDL.h>
#include <SDL_image.h>

// The browser's libraries carry no libpng: pictures decode whole through SDL_image and are then
// stretched as SDL's renderer would stretch them.

namespace rollmaze {
namespace {

// `file` decoded and stretched to `width` x `height` ABGR8888 pixels; nullptr when unreadable.
SDL_Surface* DecodeStretched(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return nullptr;
  SDL_Surface* source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!source) return nullptr;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) != 0) {
    SDL_FreeSurface(target);
    target = nullptr;
  }
  SDL_FreeSurface(source);
  return target;
}

}  // namespace

bool DecodePngScaled(const std::filesystem::path&, int, int, uint32_t*, int) {
  return false;  // the sprite cache then takes the whole-picture way, through SDL_image
}

bool DecodePngRows(const std::filesystem::path& file, int width, int height, int rows,
                   const std::function<bool(int, const uint32_t*)>& row) {
  SDL_Surface* pixels = DecodeStretched(file, width, height);
  if (!pixels) return false;
  bool ok = true;
  for (int y = 0; ok && y < rows && y < height; ++y)
    ok = row(y, reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(pixels->pixels) + y * pixels->pitch));
  SDL_FreeSurface(pixels);
  return ok;
}

}  // namespace rollmaze
