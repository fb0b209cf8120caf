#include "platform/sdl/ScaledPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>

// The browser's libraries carry no libpng: pictures decode whole through SDL_image and are then
// stretched as SDL's renderer would stretch them.

namespace rollmaze {
namespace {

uint32_t BigEndian(const unsigned char* b) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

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

bool PngSize(const std::filesystem::path& file, int& width, int& height) {
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) return false;
  std::array<unsigned char, 24> head{};
  bool read = std::fread(head.data(), 1, head.size(), f) == head.size();
  std::fclose(f);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || !std::equal(kSignature, kSignature + 8, head.begin())) return false;
  uint32_t w = BigEndian(&head[16]), h = BigEndian(&head[20]);
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
  width = int(w);
  height = int(h);
  return true;
}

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
