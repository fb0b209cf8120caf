#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

namespace rollmaze {
namespace {

// A name that would leave the sprites folder is no sprite.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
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
  for (auto& [name, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
  if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SpriteCache::Get(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (PlainFileName(name)) {
    std::filesystem::path file = dir_ / (std::string(name) + ".png");
    texture = IMG_LoadTexture(renderer_, file.string().c_str());
    if (!texture)
      std::cerr << "sprite '" << name << "': cannot load " << file.string() << ": " << IMG_GetError() << "\n";
  } else {
    std::cerr << "sprite '" << name << "': not a sprite name\n";
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.emplace(std::string(name), texture);
  return texture;
}

}  // namespace rollmaze
