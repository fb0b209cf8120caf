#pragma once
// UiElement: a rectangle on the 1080 x 1920 UI canvas, drawn over the world in hierarchy order.
// The canvas is scaled to fit the screen and centred (bars fill the rest at the sides). On a screen
// taller than the canvas its layout reaches the screen's edges: a group in the canvas's top quarter
// (judged by the outermost UiElement over it; a label with none goes with the rectangles beside it)
// sits at the screen's top, one in its bottom quarter at the bottom, and one as tall as the canvas
// (a panel's dim) covers the whole height. The top and bottom groups stop short of the game's
// SafeInsets (a notch, a home bar), never further in than their canvas place. An object with a UiElement is placed in canvas units:
// its world position is the rectangle's centre, origin at the canvas's bottom-left corner, and its
// size is scaled by the object's scale.
// An element may show an image (tinted by colour); without one it draws nothing itself.

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class Game;

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, screen pixels
  // An empty rectangle (an element shrunk to nothing) contains no point.
  bool Contains(Vec2 p) const {
    return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
};

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

// The canvas's placement on a screen of `screen` pixels: scale and bottom-left offset.
struct CanvasFit {
  float scale;
  Vec2 offset;
  static CanvasFit For(Vec2 screen);
  Vec2 ToScreen(Vec2 canvas) const { return offset + canvas * scale; }
  Vec2 ToCanvas(Vec2 screen) const { return (screen - offset) * (1 / scale); }
};

// The strip at the bottom of the screen that the ad banner takes: a phone's smart banner, 50
// points tall on a screen about 400 points wide, at most 12% of the screen's height.
float BannerStripHeight(Vec2 screen);
// Where the main camera shows the world: the fitted canvas less the part of it under the banner's
// strip, so that a world framed for the canvas stays clear of the banner on every screen shape.
ScreenRect WorldViewport(Vec2 screen);

// Where a canvas point of `object` (a UiElement's or a label's) shows on a screen of `screen` pixels.
Vec2 CanvasPointOnScreen(const SceneObject& object, Vec2 canvas, Vec2 screen);

class UiElement : public Component {
 public:
  static void Describe(Binder<UiElement>& b);

  Vec2 size{100, 100};  // canvas units
  SpriteRef image;
  Color color = Color::White();

  // The rectangle in canvas units, centred on the object's position.
  ScreenRect GetCanvasRect() const;
  ScreenRect GetScreenRectOn(Vec2 screen) const;
  ScreenRect GetScreenRect() const;
};

}  // namespace rollmaze
