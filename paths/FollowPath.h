#pragma once
// FollowPath: moves its object along a PathDefinition's curve at `moveSpeed` sections per second.
//
// The path's points are copied once at OnBegin. The path time's integer part is the current
// section, its fraction the curve parameter within it. Backward travel exists on closed paths only:
// the points are then met in the order 0, n-1, ..., 1 with the handles swapped.
//
// Bad content never moves the object outside the copied points: without a path, with too few main
// points (an open path needs 2, a closed one 1) the follower stays idle; a missing handle is taken
// to lie on its main point; a path time outside [0, totalSections) after the end handling (an
// out-of-range `startingPos`, a frame that advances a whole path) is wrapped into the path. Each
// content fault is logged once, at OnBegin.
//
// With `waitAtPoints` above 0 the follower rests that many seconds on every main point it reaches,
// starting with the one it starts on when `startingPos` is whole; a frame that ends a section
// carries its remaining time into the wait (and a wait's into the next section), so the travel
// keeps an exact timetable whatever the frame lengths.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class PathDefinition;

class FollowPath : public Component {
 public:
  enum class MovementType : int32_t { MoveForward = 0, MoveBackward = 1 };
  enum class RotationType : int32_t { NONE = 0, ON_2D_PATH = 1, ON_3D_PATH = 2 };
  enum class PathBehaviour : int32_t {
    RESET_OR_LOOP = 0,
    DESTROY_ONCE_PATH_END = 1,
    STOP_ONCE_PATH_END = 2,
    RESUME_MOVEMENT = 3
  };

  Handle<PathDefinition> path;
  MovementType MoveDirection = MovementType::MoveForward;
  RotationType rotationType = RotationType::NONE;
  PathBehaviour OnPathBehaviour = PathBehaviour::RESET_OR_LOOP;
  float angle = 0;
  float startingPos = 0;
  bool stop = false;
  float moveSpeed = 1;
  float waitAtPoints = 0;  // seconds

  // The path time: the section's number plus the way through it; whole while resting on a point.
  float pathTime() const { return time; }

  static void Describe(Binder<FollowPath>& b);

  void OnBegin() override;
  void OnFrame() override;

 private:
  void getBackCoordinates(const std::string& str1, const std::string& str2);
  static std::vector<Vec3> getBackCoordinates(const std::vector<Vec3>& points);
  Vec3 GetcurvePosition(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const;
  Vec3 curveAlgorithm(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const;
  void Rotate2D(int32_t i, int32_t a, float t);
  void Rotate3D_Z(int32_t i, int32_t a, float t);
  void moveSpeedErrorException();
  void pathEmptyErrorException();
  // The content checks beyond the path itself; false leaves the follower idle.
  bool CheckPoints();
  // Maps any path time into [0, totalSections).
  float WrapTime(float value) const;
  Vec3 Tangent(int32_t i, int32_t a, float t) const;
  // Spends `seconds` on the timetable of sections and rests at `waitAtPoints`.
  void AdvanceWithWaits(float seconds);

  std::vector<Vec3> mainPoints;
  std::vector<Vec3> controlsIn;
  std::vector<Vec3> controlsOut;
  int32_t totalSections = 0;
  int32_t totalPoints = 0;
  bool loop = true;
  float time = 0;
  bool idle_ = false;
  float waitLeft_ = 0;  // seconds still to rest on the current main point
};

ROLLMAZE_ENUM_NAMES(FollowPath::MovementType, "MoveForward", "MoveBackward");
ROLLMAZE_ENUM_NAMES(FollowPath::RotationType, "NONE", "ON_2D_PATH", "ON_3D_PATH");
ROLLMAZE_ENUM_NAMES(FollowPath::PathBehaviour, "RESET_OR_LOOP", "DESTROY_ONCE_PATH_END",
                    "STOP_ONCE_PATH_END", "RESUME_MOVEMENT");

}  // namespace rollmaze
