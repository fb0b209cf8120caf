#pragma once
// SpriteCache: the pictures of content/sprites/<name>.png, each decoded straight into copies of the
// pixel sizes it is drawn at (every size drawn in the last kKeepFrames frames), so that drawing
// copies pixels rather than stretching them every frame, and a large picture (a background) never
// sits in memory at its own size. Its own size is decoded only for turned or oversized draws.

#include <cstdint>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace rollmaze {

// A picture's copy at one pixel size.
struct ScaledPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  // every pixel fully opaque: drawn without blending
  bool white = false;   // every pixel opaque white: drawn as a plain rectangle of its tint
  uint64_t lastUsed = 0;
};

// How a picture is drawn turned: its drawn size, degrees clockwise and mirroring.
struct Turn {
  float width = 0, height = 0;
  double angle = 0;
  int flip = 0;
  bool operator==(const Turn&) const = default;
  // A multiple of 90 degrees, by SDL's own test (it turns those by moving pixels); never for a
  // non-finite angle or one too large for the test's whole number.
  bool quarters() const { return std::fabs(angle) < 1e9 && int(angle / 90) == angle / 90; }
};

// A picture as SDL's software renderer draws it turned: that renderer scales and turns the
// picture anew on every such draw, so the result is kept. The turned pixels lie where SDL put them
// for a drawing at (margin, margin) of a clear texture, `side` pixels square, room for any turn;
// copied unscaled to the drawing's whole pixel less the margin, it blends exactly what the turned
// draw would have.
struct TurnedPicture {
  SDL_Texture* texture = nullptr;
  int side = 0, margin = 0;
  Turn turn;
  uint64_t lastUsed = 0;
};

struct Picture {
  std::filesystem::path file;
  int width = 0, height = 0;
  SDL_Texture* full = nullptr;  // at its own size, once needed
  bool failed = false;          // a decode failed: reported once, not tried again
  // What every pixel of a decoded copy proved to be. The smooth scaling's weights sum to one, so a
  // copy at any size is the same: known from the first copy, or from a straight write.
  std::optional<bool> opaque, white;
  // Walls are one picture drawn at many lengths: with a fixed number of sizes kept, the walls of a
  // maze the camera roams over decoded their file again and again, every frame.
  std::vector<ScaledPicture> scaled;
  std::vector<TurnedPicture> turned;
  std::optional<Turn> lastTurn;  // the latest turn drawn that was not kept
};

// The size of the PNG at `file` from its header. Empty when it may be decoded, otherwise why not:
// not a regular file, not a PNG, or sides or pixels beyond the content limits.
std::string PictureSize(const std::filesystem::path& file, int& width, int& height);
// Decodes `file` scaled to `width` x `height` ABGR8888 pixels (`pitch` bytes a row), row by row
// where the file allows, whole otherwise. Check its size with PictureSize first.
bool DecodePicture(const std::filesystem::path& file, int width, int height, uint32_t* pixels, int pitch);

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The picture; nullptr when the file is missing or unreadable (reported on stderr once per
  // name). Names are taken as file names inside the sprites folder only. Reads only the header.
  Picture* Get(std::string_view name);
  // The picture scaled to exactly `width` x `height` pixels (1..kMaxScaledSide each), smoothly
  // as SDL's renderer stretches; nullptr for other sizes or when it cannot be made.
  const ScaledPicture* Scaled(Picture& picture, int width, int height);
  // The picture at its own size; nullptr when it cannot be made.
  SDL_Texture* Full(Picture& picture);
  // The picture drawn with `turn`, made by drawing Full turned: at once for quarter turns, for any
  // other turn when it is asked for twice running (a picture turning every frame is not copied
  // every frame). nullptr otherwise, for a side under 1 or past kMaxScaledSide, a non-finite or
  // huge angle, or when it cannot be made.
  const TurnedPicture* Turned(Picture& picture, const Turn& turn);
  // Lets go of the copy at that size, if there is one.
  void Release(Picture& picture, int width, int height);
  // A white texture to tint into turned rectangles; nullptr only when textures cannot be made.
  SDL_Texture* white() const { return white_; }
  // Counts frames, so the least recently drawn size is the one replaced; call once per frame.
  void EndFrame() { ++frame_; }

  static constexpr int kMaxScaledSide = 8192;
  // A copy not drawn for this many frames goes when its picture is next decoded at another size.
  static constexpr uint64_t kKeepFrames = 120;

 private:
  ScaledPicture Make(Picture& picture, int width, int height);
  TurnedPicture MakeTurned(Picture& picture, const Turn& turn);

  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures_;
  SDL_Texture* white_ = nullptr;
  uint64_t frame_ = 0;
};

}  // namespace rollmaze
