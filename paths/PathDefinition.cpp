/*
 * Hides a path's object tree when play begins and draws the path as debug lines. Both start from
 * the component's own object: hiding collects the active tree and then switches it off, while
 * drawing reads the tree afresh at each call through GatherPathPoints, so moved points show up at
 * once. Each section is then sampled by DrawSection, whose points and tangents come from the
 * shared Bezier functions.
 */
#include "paths/PathDefinition.h"

#include <vector>

#include "paths/PathGeometry.h"
#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {
namespace {

// Depth first, parent before child. An inactive child is skipped with its whole subtree, so active
// objects below it are not collected.
void CollectActive(SceneObject& object, std::vector<Handle<SceneObject>>& out) {
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    out.emplace_back(child.get());
    CollectActive(*child, out);
  }
}

}  // namespace

void PathDefinition::Describe(Binder<PathDefinition>& b) {
  b.Field("steps", &PathDefinition::steps)
      .Field("showSections", &PathDefinition::showSections)
      .Field("sizeOfSections", &PathDefinition::sizeOfSections)
      .Field("loopPath", &PathDefinition::loopPath)
      .Field("hidePathOnRuntime", &PathDefinition::hidePathOnRuntime)
      .Field("controlInObjectName", &PathDefinition::controlInObjectName)
      .Field("controlOutObjectName", &PathDefinition::controlOutObjectName)
      .Field("pathColor", &PathDefinition::pathColor);
}

void PathDefinition::OnBegin() {
  if (hidePathOnRuntime) HidePath();
}

void PathDefinition::HidePath() {
  // Collected first: deactivating the path object changes what "active" means below it.
  std::vector<Handle<SceneObject>> collected{Handle<SceneObject>(&object())};
  CollectActive(object(), collected);
  // Each handle is resolved just before use, and one that yields null is skipped.
  for (auto& o : collected)
    if (SceneObject* target = o.get()) target->SetActive(false);
}

void PathDefinition::OnDebugDraw() {
  std::vector<Vec3> mainPoints, inHandles, outHandles;
  GatherPathPoints(object(), controlInObjectName, controlOutObjectName, mainPoints, inHandles, outHandles);
  DebugLines& lines = game().debugLines();
  for (size_t i = 0; i < mainPoints.size(); ++i) {
    if (i < inHandles.size()) lines.Add(mainPoints[i].xy(), inHandles[i].xy(), guiColor);
    if (i < outHandles.size()) lines.Add(mainPoints[i].xy(), outHandles[i].xy(), guiColor);
  }
  if (inHandles.size() < mainPoints.size() || outHandles.size() < mainPoints.size()) return;
  size_t n = mainPoints.size();
  // Four points give four sections when closed and three when open. The test for zero keeps the
  // unsigned n - 1 from wrapping to a huge count.
  size_t sections = loopPath ? n : (n > 0 ? n - 1 : 0);
  for (size_t i = 0; i < sections; ++i) {
    // The remainder matters only for the closing section: with n = 4, i = 3 leads back to 0.
    size_t next = (i + 1) % n;
    DrawSection(mainPoints[i], outHandles[i], inHandles[next], mainPoints[next]);
  }
}

void PathDefinition::DrawSection(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1) {
  if (steps < 1) return;
  float step = 1.0f / static_cast<float>(steps);
  // The comparison is strict, so 100 steps (0.01) draw nothing while 99 still pass.
  if (!(step > 0.01f)) return;
  DebugLines& lines = game().debugLines();
  Vec3 previous{};
  bool first = true;
  // The parameter is summed in single precision, so the last sample may lie a little past 1.
  for (float t = 0.0f; t < 1.0f + step; t = t + step) {
    Vec3 p = DrawPath(p0, c0, c1, p1, t);
    if (!first) {
      lines.Add(previous.xy(), p.xy(), pathColor);
      if (showSections) {
        Vec3 tangent = PathAlgorithm(p0, c0, c1, p1, t);
        // (y, -x) is the tangent turned by a quarter, so the marker crosses the curve and reaches
        // sizeOfSections to either side.
        Vec2 across = Normalized(Vec2{tangent.y, -tangent.x}) * sizeOfSections;
        lines.Add(p.xy() + across, p.xy() - across, pathColor);
      }
    }
    previous = p;
    first = false;
  }
}

Vec3 PathDefinition::DrawPath(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const {
  return BezierPoint(p0, c0, c1, p1, t);
}

Vec3 PathDefinition::PathAlgorithm(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const {
  return BezierTangent(p0, c0, c1, p1, t);
}

}  // namespace rollmaze
