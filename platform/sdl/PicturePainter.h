#pragma once
// PicturePainter: puts draw commands and textures on the current render target, each clipped to
// the screen before SDL sees it, so no picture however large or far off makes SDL build a buffer
// bigger than a few screens. Unturned pictures are copied from their copy at the drawn size;
// opaque ones without blending. On SDL's software renderer a turned picture is copied from its
// turned copy at the drawn size (SpriteCache::Turned) where it has one, with the same pixels.

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/DrawCommand.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rollmaze {

class SpriteCache;

class PicturePainter {
 public:
  PicturePainter(SDL_Renderer* renderer, SpriteCache& sprites);

  // Skips commands with non-finite or far-off coordinates, an empty size or nothing on screen.
  void Draw(const DrawCommand& command, Vec2 screen);
  // A texture of texW x texH pixels stretched into `dest`, turned by `angle` degrees clockwise;
  // skips what Draw skips.
  void Copy(SDL_Texture* texture, int texW, int texH, PixelRect dest, float angle, int flip, Vec2 screen);
  // A plain rectangle; blended unless opaque.
  void Fill(const PixelRect& rect, Rgba8 colour, Vec2 screen);
  // Whether the two commands put the same pixels on the screen (a plain rectangle anywhere past
  // the screen's edges, or nothing on it).
  bool SamePixels(const DrawCommand& a, const DrawCommand& b, Vec2 screen) const;
  // Whether the command blends a translucent tint into a rectangle of the screen (a plain one, or
  // a white picture), and which pixels: the pixels under it decide its own.
  bool BlendsRectangle(const DrawCommand& command, Vec2 screen, PixelRect& covered) const;
  // Whether the command is a large picture, untinted and unturned, not known to have a translucent
  // pixel: one that may replace the pixels under it, written straight into a target.
  bool Replaces(const DrawCommand& command, Vec2 screen) const;
  // Lets go of the copy the command's picture is drawn from at its size, if there is one.
  void ReleaseCopy(const DrawCommand& command);
  // Writes such a picture straight from its file into `target` (an ARGB8888 texture of the
  // screen's size), with no copy of it held. False when the picture turned out not to be opaque
  // (it is not tried again), or could not be read: the target may then be half written.
  bool WriteStraight(const DrawCommand& command, SDL_Texture* target, Vec2 screen);

 private:
  // Drawn as a plain rectangle of its tint: no picture, one that cannot be read, or a white one.
  bool DrawnAsFill(const DrawCommand& command, Vec2 screen) const;
  // Draws a turned picture from its turned copy; false when it has none to draw from.
  bool DrawTurned(const DrawCommand& command, Vec2 screen);

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  bool keepsTurned_ = false;  // a software renderer, which turns pictures slowly
  std::vector<uint32_t> line_;  // one row on its way into a target
};

// A colour from 0..1 channels (non-finite: 0).
Rgba8 ToRgba8(Color c);

}  // namespace rollmaze
