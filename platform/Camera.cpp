/*
 * Converts between screen pixels and world units by one scale and one centre, both taken from the
 * current viewport on each call, so the two conversions stay inverse to each other.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/ContentLimits.h"
#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

void Camera::Describe(Binder<Camera>& b) {
  b.Field("orthographicSize", &Camera::orthographicSize,
          NumberRange{ContentLimits::kMinCameraSize, ContentLimits::kMaxWorldSize})
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearOfBanner", &Camera::clearOfBanner);
}

ScreenRect Camera::viewport() const {
  Vec2 screen = game().screenSize();
  return clearOfBanner ? WorldViewport(screen) : ScreenRect{0, 0, screen.x, screen.y};
}

Vec2 Camera::ViewCentre() const {
  ScreenRect view = viewport();
  return {view.x + view.w / 2, view.y + view.h / 2};
}

// With orthographicSize 5 and a viewport 1000 pixels high, a pixel is 2 * 5 / 1000 = 0.01 units.
// The lower bound keeps the result above zero, since WorldToScreenPoint divides by it.
float Camera::unitsPerPixel() const { return 2 * std::max(orthographicSize, 0.001f) / viewport().h; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 centre = ViewCentre();
  Vec3 eye = object().position();
  float k = unitsPerPixel();
  return {eye.x + (screen.x - centre.x) * k, eye.y + (screen.y - centre.y) * k, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 centre = ViewCentre();
  Vec3 eye = object().position();
  float k = unitsPerPixel();
  return {centre.x + (world.x - eye.x) / k, centre.y + (world.y - eye.y) / k, world.z - eye.z};
}

}  // namespace rollmaze
