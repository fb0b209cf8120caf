/*
 * Evaluates cubic Bezier sections and flattens a path's object tree into the point and handle
 * lists that they are fed from.
 */
#include "paths/PathGeometry.h"

#include "platform/SceneObject.h"

namespace rollmaze {

// The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. Regrouping the products
// can change the rounding.
Vec3 BezierPoint(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) {
  float u = 1.0f - t;
  Vec3 a = p0 * (u * (u * u));
  Vec3 b = c0 * ((u * (u * 3.0f)) * t);
  Vec3 c = c1 * (((u * 3.0f) * t) * t);
  Vec3 d = p1 * ((t * t) * t);
  return ((a + b) + c) + d;
}

// The weights sum to 0; at t = 0.5 they are -0.25, -0.25, 0.25 and 0.25.
Vec3 BezierTangent(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) {
  float u = 1.0f - t;
  Vec3 a = p0 * (-(u * u));
  Vec3 b = c0 * (u * (u + t * -2.0f));
  Vec3 c = c1 * (((u + u) - t) * t);
  Vec3 d = p1 * (t * t);
  return ((a + b) + c) + d;
}

void GatherPathPoints(const SceneObject& pathObject, std::string_view inName, std::string_view outName,
                      std::vector<Vec3>& mainPoints, std::vector<Vec3>& inHandles,
                      std::vector<Vec3>& outHandles) {
  for (const auto& point : pathObject.children()) {
    mainPoints.push_back(point->position());
    for (const auto& handle : point->children()) {
      if (handle->name() == inName) inHandles.push_back(handle->position());
      if (handle->name() == outName) outHandles.push_back(handle->position());
    }
  }
}

}  // namespace rollmaze
