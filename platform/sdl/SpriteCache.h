#pragma once
// SpriteCache: the pictures of content/sprites/<name>.png, each decoded once on first use and kept
// as copies scaled to the pixel sizes it is drawn at, so that drawing copies pixels rather than
// stretching them every frame. The decoded picture itself is kept only when it is small; a large
// one (a background) is decoded again only when it is needed at a new size (the window changed).

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rollmaze {

// A picture's copy at one pixel size.
struct ScaledPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  // every pixel fully opaque: drawn without blending
  uint64_t lastUsed = 0;
};

struct Picture {
  std::filesystem::path file;
  SDL_Surface* source = nullptr;  // the decoded file while kept
  SDL_Texture* full = nullptr;    // at its own size, for turned and oversized draws
  int width = 0, height = 0;
  std::array<ScaledPicture, 2> scaled;  // the sizes drawn at most recently
};

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The picture; nullptr when the file is missing or unreadable (reported on stderr once per
  // name). Names are taken as file names inside the sprites folder only.
  Picture* Get(std::string_view name);
  // The picture scaled to exactly `width` x `height` pixels (1..kMaxScaledSide each); nullptr for
  // other sizes or when it cannot be made. Scaled smoothly (linear), as SDL's renderer stretches.
  const ScaledPicture* Scaled(Picture& picture, int width, int height);
  // The picture at its own size; nullptr when it cannot be made.
  SDL_Texture* Full(Picture& picture);
  // A white texture to tint into turned rectangles; nullptr only when textures cannot be made.
  SDL_Texture* white() const { return white_; }
  // Lets go of large decoded pictures; call once per frame.
  void EndFrame();

  static constexpr int kMaxScaledSide = 8192;

 private:
  SDL_Surface* Source(Picture& picture);

  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures_;
  SDL_Texture* white_ = nullptr;
  uint64_t frame_ = 0;
};

}  // namespace rollmaze
