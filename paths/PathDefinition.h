#pragma once
// PathDefinition: the settings of a curved path laid out as a tree of objects.
//
// Every direct child of the path's object is a main point, in path order; each main point's
// children named `controlInObjectName` and `controlOutObjectName` are its in- and out-handles.
// Section i runs from main point i to i + 1 (and, on a closed path, from the last back to the
// first) as a cubic Bezier curve through the out-handle of i and the in-handle of i + 1.
// The component hides the path's objects when play begins and draws the path in the development
// view; followers (FollowPath) read its fields and the tree directly.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;

class PathDefinition : public Component {
 public:
  int32_t steps = 30;
  bool showSections = true;
  float sizeOfSections = 0.05f;
  bool loopPath = false;
  bool hidePathOnRuntime = true;
  std::string controlInObjectName = "In";
  std::string controlOutObjectName = "Out";
  // Not settable in the scene.
  Color guiColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  Color pathColor{0.0f, 1.0f, 1.0f, 1.0f};

  static void Describe(Binder<PathDefinition>& b);

  void OnBegin() override;
  // Handle lines for every main point (only to the handles that exist), then the curve cut into
  // `steps` pieces with a cross marker at every sample. Nothing of the curve is drawn when a handle
  // list is shorter than the main points, or when `steps` is outside 1..99.
  void OnDebugDraw() override;

 private:
  // Deactivates the path's object and every object below it that is active now.
  void HidePath();
  void DrawSection(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1);
  Vec3 DrawPath(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const;
  Vec3 PathAlgorithm(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const;
};

}  // namespace rollmaze
