#pragma once
// TextCache: rendered text textures (white, tinted when drawn) for the labels on screen. Text is
// rendered once per text, pixel size, weight and wrap width and kept while it is drawn; entries
// and fonts unused for a while are dropped, so changing labels do not pile up.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace rollmaze {

// How the lines of a text of several lines line up with each other.
enum class LineAlignment { Left, Center, Right };

struct RenderedText {
  SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
  // The same pixels again for the drop shadow: a texture keeps its own tint from frame to frame,
  // so drawing it in two colours would make SDL map its pixels again, twice a frame.
  SDL_Texture* shadow = nullptr;
  int width = 0, height = 0;  // pixels
};

class TextCache {
 public:
  // Fonts are fontsDir/DejaVuSans-Bold.ttf and fontsDir/DejaVuSans.ttf.
  TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text at `pixelSize` (limited to 1..kMaxPixelSize), lines broken at newlines and, when
  // `wrapWidth` > 0, at that many pixels. Empty text, text the font cannot render or a missing
  // font (reported on stderr once) give an empty result.
  RenderedText Get(std::string_view text, int pixelSize, bool bold, int wrapWidth = 0,
                   LineAlignment lines = LineAlignment::Center);
  // Drops what was not used during the last `keepFrames` calls; call once per frame.
  void EndFrame(uint64_t keepFrames = 120);

  static constexpr int kMaxPixelSize = 512;

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  struct Entry {
    RenderedText text;
    uint64_t lastUsed = 0;
  };
  struct FontEntry {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::filesystem::path dir_;
  using TextKey = std::tuple<std::string, int, bool, int, LineAlignment>;
  // Keys and lookups are ordered as tuples of one type, the text as a view: a lookup makes no
  // string, and clang with GCC's library cannot order tuples of mixed types.
  struct TextKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return Viewed(a) < Viewed(b);
    }
    template <typename T>
    static std::tuple<std::string_view, int, bool, int, LineAlignment> Viewed(const T& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)};
    }
  };
  std::map<TextKey, Entry, TextKeyLess> texts_;
  std::map<std::pair<int, bool>, FontEntry> fonts_;
  uint64_t frame_ = 0;
  bool reportedMissing_[2] = {false, false};
};

}  // namespace rollmaze
