#pragma once
// WorldLayer: the part of the world that holds still, drawn once into a texture of the screen's
// size (and a spare column) and copied each frame. It is the longest run of the world's first draw
// commands that have not changed for a few frames (backgrounds, board, walls, finish during play),
// or that put the same pixels on the screen (a rectangle past its edges as the camera moves, a
// sprite off it). It is drawn again when any command in it changes (a level activated, the window
// resized, a sprite moved, tinted or shown, the graphics driver lost it); what settles after it is
// drawn onto it. Whatever follows it is drawn every frame, but a large translucent rectangle right
// after it (a followed maze's board) is copied from a second texture, the layer with that tint
// blended over it all: blending costs a software renderer several times a copy. So is a translucent
// rectangle drawn later over the layer alone (CopyOver: the play scene's top bar).

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/DrawCommand.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace rollmaze {

class PicturePainter;

class WorldLayer {
 public:
  WorldLayer();
  ~WorldLayer();
  WorldLayer(const WorldLayer&) = delete;
  WorldLayer& operator=(const WorldLayer&) = delete;

  // Clears the current target to `background` and puts the settled part of `commands` on it;
  // `keys` name each command's source (the same source keeps its key from frame to frame).
  // Returns the index of the first command the caller still has to draw.
  size_t Draw(SDL_Renderer* renderer, PicturePainter& painter, const std::vector<DrawCommand>& commands,
              const std::vector<const void*>& keys, Rgba8 background, Vec2 screen);
  // Puts a translucent plain rectangle (a top bar) on the target from a copy of the layer's pixels
  // under it with it blended over, made once while the layer stays the same: blending the same
  // pixels again each frame costs more than copying them. Where what was drawn over the layer
  // since (`drawnOver`, in screen pixels) reaches its columns, it is blended there instead. False
  // when the layer is not on the target or the command is no such rectangle: the caller then
  // draws it itself.
  bool CopyOver(SDL_Renderer* renderer, PicturePainter& painter, const DrawCommand& command, Vec2 screen,
                const std::vector<PixelRect>& drawnOver);
  // How often the layer has been drawn, afresh or onto, and how many of the world's first
  // commands it holds (for tests).
  uint64_t redraws() const { return redraws_; }
  // CopyOver's rectangles, and the pixels of them it blended rather than copied (for tests).
  uint64_t copiesOver() const { return copiesOver_; }
  uint64_t blendedOver() const { return blendedOver_; }
  size_t held() const { return cached_.size(); }

  // Frames a command must stay the same before it joins the layer, at first and at most.
  static constexpr uint32_t kSettleFrames = 3;
  static constexpr uint32_t kLongestSettle = 96;

 private:
  struct Tracked {
    const void* key;
    DrawCommand last;
    uint32_t still;
    uint32_t wait;  // frames it must stay still
  };
  size_t Settle(const PicturePainter& painter, const std::vector<DrawCommand>& commands,
                const std::vector<const void*>& keys, Vec2 screen);
  bool Valid(const PicturePainter& painter, const std::vector<DrawCommand>& commands, Rgba8 background,
             Vec2 screen) const;
  bool Redraw(SDL_Renderer* renderer, PicturePainter& painter, const std::vector<DrawCommand>& commands,
              size_t count, Rgba8 background, Vec2 screen);
  // Draws the commands from the layer's end up to `count` on top of it.
  void Extend(SDL_Renderer* renderer, PicturePainter& painter, const std::vector<DrawCommand>& commands,
              size_t count, Vec2 screen);
  // Puts the command on the target from the tinted copy if it is such a rectangle.
  bool CopyTinted(SDL_Renderer* renderer, PicturePainter& painter, const DrawCommand& command, Vec2 screen);
  // Some of the layer's pixels with a tint blended over them all.
  struct TintedCopy {
    SDL_Texture* texture = nullptr;
    PixelRect pixels{};  // the layer's pixels it holds; empty until made
    uint64_t at = 0;     // redraws_ when it was made
    Rgba8 tint{};
  };
  // Makes `copy` hold the layer's `pixels` with `tint` blended over, unless it does already.
  bool MakeTinted(SDL_Renderer* renderer, PicturePainter& painter, TintedCopy& copy, const SDL_Rect& pixels,
                  Rgba8 tint);
  static void Free(TintedCopy& copy);
  void Forget();

  std::vector<Tracked> tracked_, previous_;
  std::vector<DrawCommand> cached_;
  SDL_Texture* texture_ = nullptr;
  TintedCopy tinted_;                    // the whole layer under a large rectangle
  bool shown_ = false;                   // this frame's target shows the layer
  std::optional<PixelRect> tintedOver_;  // where the tinted copy went over it this frame
  TintedCopy over_;                      // CopyOver's rectangle of the layer
  uint64_t copiesOver_ = 0, blendedOver_ = 0;
  // Set when a graphics driver lost its render targets' contents (it tells SDL's event queue).
  std::atomic<bool> lost_{false};
  Vec2 size_{};
  Rgba8 background_{};
  uint64_t redraws_ = 0;
};

}  // namespace rollmaze
