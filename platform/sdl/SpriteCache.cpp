#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

namespace rollmaze {
namespace {

// Decoded pictures above this many pixels are let go after the frame that scaled them.
constexpr int64_t kKeptSourcePixels = 512 * 512;

// A name that would leave the sprites folder is no sprite.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
}

// 32-bit pixels, so that scaling stays a plain pixel copy of one format.
SDL_Surface* Decode(const std::filesystem::path& file) {
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s || s->format->BytesPerPixel == 4) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

bool Opaque(const SDL_Surface* s) {
  if (!s->format->Amask) return true;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

void Release(ScaledPicture& s) {
  if (s.texture) SDL_DestroyTexture(s.texture);
  s = {};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir)) {
  if (SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(pixel, nullptr, 0xffffffffu);
    white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
    SDL_FreeSurface(pixel);
  }
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

SpriteCache::~SpriteCache() {
  for (auto& [name, picture] : pictures_) {
    if (!picture) continue;
    for (ScaledPicture& s : picture->scaled) Release(s);
    if (picture->full) SDL_DestroyTexture(picture->full);
    if (picture->source) SDL_FreeSurface(picture->source);
  }
  if (white_) SDL_DestroyTexture(white_);
}

Picture* SpriteCache::Get(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.get();
  std::unique_ptr<Picture> picture;
  if (PlainFileName(name)) {
    std::filesystem::path file = dir_ / (std::string(name) + ".png");
    if (SDL_Surface* decoded = Decode(file)) {
      picture = std::make_unique<Picture>();
      picture->file = file;
      picture->source = decoded;
      picture->width = decoded->w;
      picture->height = decoded->h;
    } else {
      std::cerr << "sprite '" << name << "': cannot load " << file.string() << ": " << IMG_GetError() << "\n";
    }
  } else {
    std::cerr << "sprite '" << name << "': not a sprite name\n";
  }
  return pictures_.emplace(std::string(name), std::move(picture)).first->second.get();
}

SDL_Surface* SpriteCache::Source(Picture& picture) {
  if (!picture.source) picture.source = Decode(picture.file);
  return picture.source;
}

const ScaledPicture* SpriteCache::Scaled(Picture& picture, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxScaledSide || height > kMaxScaledSide) return nullptr;
  ScaledPicture* oldest = &picture.scaled[0];
  for (ScaledPicture& s : picture.scaled) {
    if (s.texture && s.width == width && s.height == height) {
      s.lastUsed = frame_;
      return &s;
    }
    if (s.lastUsed < oldest->lastUsed || !s.texture) oldest = &s;
  }
  SDL_Surface* source = Source(picture);
  if (!source) return nullptr;
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format);
  if (!sized) return nullptr;
  // A straight copy: the colour and blending are applied when the copy is drawn.
  SDL_Texture* texture = SDL_SoftStretchLinear(source, nullptr, sized, nullptr) == 0
                             ? SDL_CreateTextureFromSurface(renderer_, sized)
                             : nullptr;
  bool opaque = Opaque(sized);
  SDL_FreeSurface(sized);
  if (!texture) return nullptr;
  Release(*oldest);
  *oldest = {texture, width, height, opaque, frame_};
  return oldest;
}

SDL_Texture* SpriteCache::Full(Picture& picture) {
  if (picture.full) return picture.full;
  if (SDL_Surface* source = Source(picture)) {
    picture.full = SDL_CreateTextureFromSurface(renderer_, source);
    if (picture.full) SDL_SetTextureBlendMode(picture.full, SDL_BLENDMODE_BLEND);
  }
  return picture.full;
}

void SpriteCache::EndFrame() {
  ++frame_;
  for (auto& [name, picture] : pictures_)
    if (picture && picture->source && int64_t(picture->width) * picture->height > kKeptSourcePixels) {
      SDL_FreeSurface(picture->source);
      picture->source = nullptr;
    }
}

}  // namespace rollmaze
