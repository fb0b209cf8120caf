#pragma once
// DrawCommand: one picture or plain rectangle as a component asks for it this frame, in SDL's
// pixel coordinates. Two equal commands draw the same pixels, which is how a cached layer knows it
// is still right.

#include <cstdint>

namespace rollmaze {

struct Picture;

// SDL's rectangle and colour, kept out of the headers.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
// Mirroring, as SDL numbers it.
enum Mirror : int { kNoMirror = 0, kMirrorX = 1, kMirrorY = 2 };

struct DrawCommand {
  Picture* picture = nullptr;  // nullptr: a plain rectangle of `tint`
  PixelRect dest;              // top-left origin
  float angle = 0;             // degrees, clockwise on screen
  int flip = kNoMirror;
  Rgba8 tint;

  bool operator==(const DrawCommand& o) const {
    return picture == o.picture && dest.x == o.dest.x && dest.y == o.dest.y && dest.w == o.dest.w &&
           dest.h == o.dest.h && angle == o.angle && flip == o.flip && tint.r == o.tint.r && tint.g == o.tint.g &&
           tint.b == o.tint.b && tint.a == o.tint.a;
  }
};

}  // namespace rollmaze
