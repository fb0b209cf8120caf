#include "platform/Camera.h"

#include <algorithm>

#include "platform/ContentLimits.h"
#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

void Camera::Describe(Binder<Camera>& b) {
  b.Field("orthographicSize", &Camera::orthographicSize,
          NumberRange{ContentLimits::kMinCameraSize, ContentLimits::kMaxWorldSize})
      .Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::unitsPerPixel() const {
  return 2 * std::max(orthographicSize, 0.001f) / game().screenSize().y;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 size = game().screenSize();
  Vec3 eye = object().position();
  float k = unitsPerPixel();
  return {eye.x + (screen.x - size.x / 2) * k, eye.y + (screen.y - size.y / 2) * k, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 size = game().screenSize();
  Vec3 eye = object().position();
  float k = unitsPerPixel();
  return {size.x / 2 + (world.x - eye.x) / k, size.y / 2 + (world.y - eye.y) / k, world.z - eye.z};
}

}  // namespace rollmaze
