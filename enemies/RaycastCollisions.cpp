/*
 * Casts rays from marker objects and condenses the hits into four public wall flags, which EnemyAI
 * reads to steer. Each pass rebuilds the four ray lists from the direction groups, then tests one
 * list per side. The optional drawing walks the same groups again instead of using the lists, and
 * both walks resolve their markers through Marker.
 */
#include "enemies/RaycastCollisions.h"

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

void RaycastDirections::Describe(Binder<RaycastDirections>& b) {
  b.Field("name", &RaycastDirections::name)
      .Field("rayPoints", &RaycastDirections::rayPoints)
      .Field("direction", &RaycastDirections::direction);
}

void RaycastCollisions::Describe(Binder<RaycastCollisions>& b) {
  b.Field("rayCastDirections", &RaycastCollisions::rayCastDirections)
      .Field("showRays", &RaycastCollisions::showRays)
      .Field("rayDistance", &RaycastCollisions::rayDistance)
      .Field("collisionUp", &RaycastCollisions::collisionUp)
      .Field("collisionDown", &RaycastCollisions::collisionDown)
      .Field("collisionLeft", &RaycastCollisions::collisionLeft)
      .Field("collisionRight", &RaycastCollisions::collisionRight);
}

void RaycastCollisions::OnFrame() {
  CheckCollision();
  if (showRays) DebugRaycast();
}

SceneObject* RaycastCollisions::Marker(const Handle<SceneObject>& marker) {
  // One flag serves all markers and both walks, so a missing marker does not fill the log frame
  // after frame.
  SceneObject* o = marker.get();
  if (!o && !reportedMissingMarker_) {
    reportedMissingMarker_ = true;
    game().app().Log(object().name() + ": a ray marker of RaycastCollisions is missing; it casts no ray");
  }
  return o;
}

void RaycastCollisions::CheckCollision() {
  raysUp.clear();
  raysDown.clear();
  raysLeft.clear();
  raysRight.clear();
  hit = RaycastHit{};
  for (const RaycastDirections& group : rayCastDirections) {
    Vec2 d = group.direction;
    // Exact comparison is deliberate in effect: a direction must hold -1 or 1 itself, and the test
    // has to come before normalizing, which turns (1, 1) into about (0.707, 0.707) and would match
    // no side.
    bool down = d.y == -1.0f, left = d.x == -1.0f, up = d.y == 1.0f, right = d.x == 1.0f;
    if (!(down || left || up || right)) continue;
    Vec2 unit = Normalized(d);
    for (const Handle<SceneObject>& marker : group.rayPoints) {
      SceneObject* m = Marker(marker);
      if (!m) continue;
      Ray ray{m->position().xy(), unit};
      if (down) raysDown.push_back(ray);
      if (left) raysLeft.push_back(ray);
      if (up) raysUp.push_back(ray);
      if (right) raysRight.push_back(ray);
    }
  }
  collisionDown = CheckCollision(raysDown);
  collisionUp = CheckCollision(raysUp);
  collisionLeft = CheckCollision(raysLeft);
  collisionRight = CheckCollision(raysRight);
}

// A ray that meets something other than a wall does not end the search; the next ray may still
// find one. An empty list gives false, so a side without rays counts as open. A rayDistance of 5
// casts 5.001 units.
bool RaycastCollisions::CheckCollision(const std::vector<Ray>& rayList) {
  const PhysicsWorld2D& physics = game().physics();
  float length = rayDistance + 0.001f;
  for (const Ray& ray : rayList) {
    hit = physics.Raycast(ray.origin, ray.direction, length);
    if (hit.collider && hit.collider->object().tag() == "Wall") return true;
  }
  return false;
}

void RaycastCollisions::DebugRaycast() {
  DebugLines& lines = game().debugLines();
  const Color red = Color::Red();
  float d = rayDistance;
  for (const RaycastDirections& group : rayCastDirections) {
    Vec2 dir = group.direction;
    for (const Handle<SceneObject>& marker : group.rayPoints) {
      SceneObject* m = Marker(marker);
      if (!m) continue;
      Vec2 p = m->position().xy();
      // Along the axis of the test that matched, not along the exact direction.
      if (dir.y == -1.0f) lines.Add(p, {p.x, p.y - d}, red);
      else if (dir.x == -1.0f) lines.Add(p, {p.x - d, p.y}, red);
      // A separate test, not a further else: a direction of (1, -1) draws one line down and one to
      // the right.
      if (dir.y == 1.0f) lines.Add(p, {p.x, p.y + d}, red);
      else if (dir.x == 1.0f) lines.Add(p, {p.x + d, p.y}, red);
    }
  }
}

}  // namespace rollmaze
