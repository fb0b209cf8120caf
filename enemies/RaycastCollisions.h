#pragma once
// RaycastCollisions: an enemy's wall sensor. Every frame it casts short rays from marker objects,
// sorts them into the four screen directions by exact tests on their group's direction, and
// publishes one flag per side: true when a ray of that side meets a collider tagged "Wall"
// within `rayDistance`. Only the first solid collider along a ray counts, so another enemy or
// the ball in front of a wall hides it from that ray.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/PhysicsWorld2D.h"

namespace rollmaze {

template <class T>
class Binder;

// One group of rays sharing a direction. The direction also picks the flags the group feeds: a
// component of exactly -1 or 1 feeds that side, so (1, 1) feeds up and right, and (2, 0) or
// (0.7, 0.7) feed nothing.
struct RaycastDirections {
  std::string name = "Name of ray direction.";
  std::vector<Handle<SceneObject>> rayPoints;
  Vec2 direction{};

  static void Describe(Binder<RaycastDirections>& b);
};

class RaycastCollisions : public Component {
 public:
  std::vector<RaycastDirections> rayCastDirections;
  bool showRays = false;
  float rayDistance = 5.0f;
  bool collisionUp = false;
  bool collisionDown = false;
  bool collisionLeft = false;
  bool collisionRight = false;

  static void Describe(Binder<RaycastCollisions>& b);

  // The sensing pass, then the red ray lines when `showRays` is on. A missing marker (an empty
  // entry, or an object that was destroyed) casts no ray and draws no line; the first one met is
  // logged once.
  void OnFrame() override;

 private:
  struct Ray {
    Vec2 origin;
    Vec2 direction;  // unit length
  };
  void CheckCollision();
  bool CheckCollision(const std::vector<Ray>& rayList);
  void DebugRaycast();
  SceneObject* Marker(const Handle<SceneObject>& marker);

  RaycastHit hit;
  // Rebuilt by every pass; kept as members only so that their storage is reused.
  std::vector<Ray> raysUp, raysDown, raysLeft, raysRight;
  bool reportedMissingMarker_ = false;
};

}  // namespace rollmaze
