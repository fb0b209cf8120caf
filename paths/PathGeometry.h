#pragma once
// The geometry shared by a path's debug drawing and its followers: the cubic Bezier section and
// the reading of a path's object tree.

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace rollmaze {

class SceneObject;

// The point B(t) of the section P0 -> P1 with inner control points C0, C1, in single precision and
// in a fixed order of operations so that drawing and following agree to the bit. Any t is taken.
Vec3 BezierPoint(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t);

// One third of the derivative of B at t: its direction is the direction of travel. It is the zero
// vector where a handle lies on its point at that end.
Vec3 BezierTangent(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t);

// The world positions of a path object's tree: every direct child is a main point, and each
// grandchild named exactly `inName` or `outName` (both tests made, so one grandchild may go to
// both) is appended to that handle list in the order met. The lists are appended to, not cleared.
// Nothing is checked: a main point with a missing or doubled handle shifts the pairing by index.
void GatherPathPoints(const SceneObject& pathObject, std::string_view inName, std::string_view outName,
                      std::vector<Vec3>& mainPoints, std::vector<Vec3>& inHandles,
                      std::vector<Vec3>& outHandles);

}  // namespace rollmaze
