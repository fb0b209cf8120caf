#pragma once
// Camera: an orthographic view of the world. The main camera is the first enabled one active in the
// hierarchy (Game::mainCamera). It shows the world over the whole screen, or with clearOfBanner in
// WorldViewport (the fitted canvas above the ad banner's strip), centred there on the camera's
// position; orthographicSize is half the viewport's height in world units, the width follows its
// aspect.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/UiElement.h"

namespace rollmaze {

template <class T>
class Binder;

class Camera : public Component {
 public:
  static void Describe(Binder<Camera>& b);

  float orthographicSize = 5;  // scenes give 0.01 to 100000; code's values below 0.001 count as 0.001
  Color backgroundColor{0.1f, 0.12f, 0.18f, 1};
  bool clearOfBanner = false;  // a playfield the banner must never cover

  // Screen pixels (origin bottom-left, y up; z = depth in front of the camera) to world units.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World units to screen pixels; z is the depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float unitsPerPixel() const;
  // The screen rectangle (pixels, origin bottom-left) the view fills.
  ScreenRect viewport() const;

 private:
  Vec2 ViewCentre() const;
};

}  // namespace rollmaze
