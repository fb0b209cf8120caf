#pragma once
// SpriteCache: sprite textures loaded from content/sprites/<name>.png on first use and kept for
// the renderer's lifetime, plus a plain white texture for coloured rectangles.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace rollmaze {

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite's texture; nullptr when the file is missing or unreadable (reported on stderr
  // once per name). Names are taken as file names inside the sprites folder only.
  SDL_Texture* Get(std::string_view name);
  // A white texture to tint into plain rectangles; nullptr only when textures cannot be made.
  SDL_Texture* white() const { return white_; }

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;
  SDL_Texture* white_ = nullptr;
};

}  // namespace rollmaze
