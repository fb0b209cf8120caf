/*
 * Turns frame time into a position on a chain of Bezier sections. OnBegin copies the points, puts
 * them in travel order and settles the section count; if nothing can be followed, idle_ holds
 * OnFrame off from then on. OnFrame advances `time`, applies the end behaviour, wraps what is
 * still out of range, and only then splits `time` into a section index and a curve parameter, so
 * the indexing relies on that order. Backward travel is settled by reordering the lists once,
 * which leaves the frame code one direction to handle.
 */
#include "paths/FollowPath.h"

#include <algorithm>
#include <cmath>

#include "paths/PathDefinition.h"
#include "paths/PathGeometry.h"
#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// atan2 of a zero vector is 0, whatever the signs of its zeros.
float HeadingDegrees(float y, float x) { return (y == 0 && x == 0) ? 0.0f : std::atan2(y, x) * kDegreesPerRadian; }

}  // namespace

void FollowPath::Describe(Binder<FollowPath>& b) {
  b.Field("path", &FollowPath::path)
      .Field("MoveDirection", &FollowPath::MoveDirection)
      .Field("rotationType", &FollowPath::rotationType)
      .Field("OnPathBehaviour", &FollowPath::OnPathBehaviour)
      .Field("angle", &FollowPath::angle)
      .Field("startingPos", &FollowPath::startingPos)
      .Field("stop", &FollowPath::stop)
      .Field("moveSpeed", &FollowPath::moveSpeed)
      .Field("waitAtPoints", &FollowPath::waitAtPoints);
}

void FollowPath::OnBegin() {
  moveSpeedErrorException();
  pathEmptyErrorException();
  PathDefinition* definition = path.get();
  // pathEmptyErrorException only logs; this branch is what keeps the lines below from using a null
  // path.
  if (!definition) {
    idle_ = true;
    return;
  }
  loop = definition->loopPath;
  const std::string& inName = definition->controlInObjectName;
  const std::string& outName = definition->controlOutObjectName;
  if (!loop && MoveDirection == MovementType::MoveBackward) {
    MoveDirection = MovementType::MoveForward;
    getBackCoordinates(inName, outName);
  } else if (MoveDirection == MovementType::MoveForward) {
    getBackCoordinates(inName, outName);
  } else {
    // Travelled backward, a point's out-handle is the one met on arrival, so the swapped names
    // make controlsIn collect the out-handles.
    getBackCoordinates(outName, inName);
  }
  time = startingPos;
  totalPoints = static_cast<int32_t>(mainPoints.size());
  totalSections = loop ? totalPoints : totalPoints - 1;
  idle_ = !CheckPoints();
  if (waitAtPoints > 0 && time == std::floor(time)) waitLeft_ = waitAtPoints;
}

bool FollowPath::CheckPoints() {
  if (totalSections < 1) {
    game().app().Log(object().name() + ": the path needs at least 2 main points, or 1 when it is closed");
    return false;
  }
  size_t count = mainPoints.size();
  if (controlsIn.size() < count || controlsOut.size() < count) {
    game().app().Log(object().name() + ": a main point of the path has no handle; it is taken to lie on its main point");
    for (size_t k = controlsIn.size(); k < count; ++k) controlsIn.push_back(mainPoints[k]);
    for (size_t k = controlsOut.size(); k < count; ++k) controlsOut.push_back(mainPoints[k]);
  }
  // Written as a negation so that NaN is reported too; a value equal to totalSections already
  // counts as outside.
  if (!(startingPos >= 0 && startingPos < static_cast<float>(totalSections)))
    game().app().Log(object().name() + ": Starting Pos lies outside the path; it is wrapped into the path");
  return true;
}

void FollowPath::OnFrame() {
  moveSpeedErrorException();
  if (stop || idle_) return;
  // AdvanceWithWaits divides by moveSpeed, so a speed of 0 takes the plain branch, where time
  // stands still.
  if (waitAtPoints > 0 && moveSpeed > 0) AdvanceWithWaits(game().deltaTime());
  else time = time + game().deltaTime() * moveSpeed;
  if (time >= static_cast<float>(totalSections)) {
    switch (OnPathBehaviour) {
      case PathBehaviour::DESTROY_ONCE_PATH_END:
        game().Destroy(object());
        return;
      case PathBehaviour::STOP_ONCE_PATH_END:
        // Leaves before SetPosition, so the object keeps the position it was last given.
        return;
      case PathBehaviour::RESUME_MOVEMENT:
        time = startingPos;
        break;
      case PathBehaviour::RESET_OR_LOOP:
        // Keeps the overshoot, unlike RESUME_MOVEMENT: with 4 sections, 4.3 becomes 0.3.
        time = time - static_cast<float>(totalSections);
        break;
    }
  }
  // Catches what the switch leaves over: with 4 sections, a time of 9.5 is reset to 5.5 and
  // wrapped here to 1.5.
  if (!(time >= 0 && time < static_cast<float>(totalSections))) time = WrapTime(time);
  int32_t i = static_cast<int32_t>(std::floor(time));
  // On a closed path of 4 points, section 3 ends at point 0.
  int32_t next = (i + 1) % totalPoints;
  float t = time - static_cast<float>(i);
  Vec3 p = GetcurvePosition(mainPoints[i], controlsOut[i], controlsIn[next], mainPoints[next], t);
  if (rotationType == RotationType::ON_3D_PATH) Rotate3D_Z(i, next, t);
  else if (rotationType == RotationType::ON_2D_PATH) Rotate2D(i, next, t);
  object().SetPosition(p);
}

// With moveSpeed 2, waitAtPoints 0.5 and time 0.8, a frame of 0.4 s spends 0.1 s reaching point 1
// and rests for 0.3 s, leaving 0.2 s in waitLeft_.
void FollowPath::AdvanceWithWaits(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  // A frame reaches a few points at most; a faster follower skips the rest of its frame.
  constexpr int kMostPoints = 64;
  for (int reached = 0; seconds > 0 && reached < kMostPoints;) {
    if (waitLeft_ > 0) {
      const float rest = std::min(seconds, waitLeft_);
      waitLeft_ -= rest;
      seconds -= rest;
      continue;
    }
    // Floor plus one, not a ceiling: from a whole time the target must be the next point, not the
    // one just left.
    const float point = std::floor(time) + 1;
    const float toPoint = (point - time) / moveSpeed;
    if (seconds < toPoint) {
      time += seconds * moveSpeed;
      return;
    }
    time = point;
    seconds -= toPoint;
    waitLeft_ = waitAtPoints;
    ++reached;
    if (time >= static_cast<float>(totalSections)) {
      if (!loop) return;
      time -= static_cast<float>(totalSections);
    }
  }
}

float FollowPath::WrapTime(float value) const {
  float length = static_cast<float>(totalSections);
  if (!std::isfinite(value)) return 0;
  float wrapped = std::fmod(value, length);
  if (wrapped < 0) wrapped += length;
  // Adding the length to a tiny negative remainder can round up to the length itself.
  return wrapped < length ? wrapped : 0.0f;
}

// All three lists are reordered alike, since a point and its handles are matched by index alone.
void FollowPath::getBackCoordinates(const std::string& str1, const std::string& str2) {
  GatherPathPoints(path->object(), str1, str2, mainPoints, controlsIn, controlsOut);
  if (str1 != path->controlOutObjectName) return;
  mainPoints = getBackCoordinates(mainPoints);
  controlsIn = getBackCoordinates(controlsIn);
  controlsOut = getBackCoordinates(controlsOut);
}

// Turns 0, 1, 2, 3 into 0, 3, 2, 1, keeping the starting point first. The empty test comes first
// because size() - 1 would wrap around.
std::vector<Vec3> FollowPath::getBackCoordinates(const std::vector<Vec3>& points) {
  std::vector<Vec3> reversed;
  if (points.empty()) return reversed;
  reversed.reserve(points.size());
  reversed.push_back(points[0]);
  for (size_t k = points.size() - 1; k >= 1; --k) reversed.push_back(points[k]);
  return reversed;
}

Vec3 FollowPath::GetcurvePosition(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const {
  return BezierPoint(p0, c0, c1, p1, t);
}

Vec3 FollowPath::curveAlgorithm(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float t) const {
  return BezierTangent(p0, c0, c1, p1, t);
}

Vec3 FollowPath::Tangent(int32_t i, int32_t a, float t) const {
  return curveAlgorithm(mainPoints[i], controlsOut[i], controlsIn[a], mainPoints[a], t);
}

void FollowPath::Rotate2D(int32_t i, int32_t a, float t) {
  Vec3 tangent = Tangent(i, a, t);
  float heading = HeadingDegrees(tangent.y, tangent.x) + angle;
  object().SetRotation({0, 0, heading});
}

// Turns about y: a tangent along +z gives 0 degrees and one along +x gives 90, before `angle` is
// added. The x rotation is kept.
void FollowPath::Rotate3D_Z(int32_t i, int32_t a, float t) {
  Vec3 tangent = Tangent(i, a, t);
  float heading = HeadingDegrees(tangent.x, tangent.z) + angle;
  object().SetRotation({object().rotation().x, heading, 0});
}

void FollowPath::moveSpeedErrorException() {
  if (!(moveSpeed < 0)) return;
  game().app().Log(object().name() +
                   ": Move Speed field value cannot be less than 0, Move Speed field value have been set to (1)");
  moveSpeed = 1;
}

void FollowPath::pathEmptyErrorException() {
  if (!path.exists()) game().app().Log("Attach the object with the script PathDefinition");
}

}  // namespace rollmaze
