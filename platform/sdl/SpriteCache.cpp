#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "platform/BoundedFile.h"
#include "platform/ContentLimits.h"
#include "platform/sdl/ScaledPng.h"

namespace rollmaze {
namespace {

// A name that would leave the sprites folder is no sprite.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
}

// Any picture SDL_image reads, in 32-bit pixels: the way for files the row decoder does not take.
SDL_Surface* DecodeWhole(const std::filesystem::path& file) {
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s || s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

bool DecodeWholeScaled(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch) {
  SDL_Surface* source = DecodeWhole(file);
  if (!source) return false;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ABGR8888);
  bool ok = target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
  return ok;
}

// Whether every pixel, masked by `mask`, equals `mask` (all opaque, or all opaque white).
bool All(const uint32_t* pixels, int width, int height, int pitch, uint32_t mask) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

void Free(ScaledPicture& s) {
  if (s.texture) SDL_DestroyTexture(s.texture);
  s = {};
}

}  // namespace

std::string PictureSize(const std::filesystem::path& file, int& width, int& height) {
  if (std::string problem = PngHeaderSize(file, width, height); !problem.empty()) return problem;
  if (width < 1 || height < 1) return "a picture of no pixels";
  if (width > ContentLimits::kPictureSide || height > ContentLimits::kPictureSide ||
      (long long)width * height > ContentLimits::kPicturePixels)
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the limit of " +
           std::to_string(ContentLimits::kPictureSide) + " a side and " +
           std::to_string(ContentLimits::kPicturePixels) + " in all";
  return {};
}

bool DecodePicture(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch) {
  return DecodePngScaled(file, width, height, pixels, pitch) || DecodeWholeScaled(file, width, height, pixels, pitch);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir)) {
  if (SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888)) {
    SDL_FillRect(pixel, nullptr, 0xffffffffu);
    white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
    SDL_FreeSurface(pixel);
  }
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

SpriteCache::~SpriteCache() {
  for (auto& [name, picture] : pictures_) {
    if (!picture) continue;
    for (ScaledPicture& s : picture->scaled) Free(s);
    if (picture->full) SDL_DestroyTexture(picture->full);
  }
  if (white_) SDL_DestroyTexture(white_);
}

Picture* SpriteCache::Get(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.get();
  std::unique_ptr<Picture> picture;
  if (PlainFileName(name)) {
    std::filesystem::path file = dir_ / (std::string(name) + ".png");
    int w = 0, h = 0;
    if (const std::string problem = PictureSize(file, w, h); problem.empty()) {
      picture = std::make_unique<Picture>();
      picture->file = file;
      picture->width = w;
      picture->height = h;
    } else {
      std::cerr << "sprite '" << name << "': cannot load " << file.string() << ": " << problem << "\n";
    }
  } else {
    std::cerr << "sprite '" << name << "': not a sprite name\n";
  }
  return pictures_.emplace(std::string(name), std::move(picture)).first->second.get();
}

ScaledPicture SpriteCache::Make(Picture& picture, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return {};
  }
  auto* out = static_cast<uint32_t*>(pixels);
  bool ok = DecodePicture(picture.file, width, height, out, pitch);
  bool opaque = ok && All(out, width, height, pitch, 0xff000000u);
  bool white = opaque && All(out, width, height, pitch, 0xffffffffu);
  SDL_UnlockTexture(texture);
  if (!ok) {
    picture.failed = true;
    std::cerr << "sprite " << picture.file.string() << ": cannot decode: " << IMG_GetError() << "\n";
    SDL_DestroyTexture(texture);
    return {};
  }
  picture.opaque = opaque;
  picture.white = white;
  return {texture, width, height, opaque, white, frame_};
}

const ScaledPicture* SpriteCache::Scaled(Picture& picture, int width, int height) {
  if (picture.failed || width < 1 || height < 1 || width > kMaxScaledSide || height > kMaxScaledSide)
    return nullptr;
  for (ScaledPicture& s : picture.scaled) {
    if (s.width == width && s.height == height) {
      s.lastUsed = frame_;
      return &s;
    }
  }
  ScaledPicture made = Make(picture, width, height);
  if (!made.texture) return nullptr;
  std::erase_if(picture.scaled, [&](ScaledPicture& s) {
    if (s.lastUsed + kKeepFrames >= frame_) return false;
    Free(s);
    return true;
  });
  picture.scaled.push_back(made);
  return &picture.scaled.back();
}

void SpriteCache::Release(Picture& picture, int width, int height) {
  std::erase_if(picture.scaled, [&](ScaledPicture& s) {
    if (s.width != width || s.height != height) return false;
    Free(s);
    return true;
  });
}

SDL_Texture* SpriteCache::Full(Picture& picture) {
  if (!picture.full && !picture.failed && picture.width <= kMaxScaledSide && picture.height <= kMaxScaledSide) {
    picture.full = Make(picture, picture.width, picture.height).texture;
    if (picture.full) SDL_SetTextureBlendMode(picture.full, SDL_BLENDMODE_BLEND);
  }
  return picture.full;
}

}  // namespace rollmaze
