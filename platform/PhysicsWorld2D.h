#pragma once
// PhysicsWorld2D: the scene's 2D physics on Box2D, stepped by Game at a fixed rate.
//
// Bodies (PhysicsBody2D) and colliders (BoxCollider2D, CircleCollider2D) join the world while they
// are enabled on an object active in the hierarchy. Before each step, objects moved by code carry
// their bodies and colliders along; after it, bodies write their position and z rotation back.
// Collisions and overlaps need a Dynamic body in the pair (Box2D's rule): two static colliders, or
// a kinematic body against a static one, neither collide nor overlap.
//
// Overlap events: a pair of colliders of which at least one is a trigger begins or ends
// overlapping. Events are queued as they happen and delivered after the step, in order, to every
// active and enabled component on each collider's own object. A collider that is disabled,
// deactivated or destroyed ends its overlaps: when only its enabled flag flipped, or when it is
// destroyed, the end events are delivered at once; a deactivated one's are delivered after the
// next step (or sooner, when some collider is destroyed first). Every begin gets one end, and no
// event names a collider that no longer exists.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

class b2World;

namespace rollmaze {

class Collider2D;
class Game;
class PhysicsBody2D;

// The first collider along a ray.
struct RaycastHit {
  Collider2D* collider = nullptr;  // nullptr: nothing was hit
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;  // from the origin to the point
  float fraction = 0;  // distance as a fraction of the cast's length (0 for a cast of length 0)
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kGravity = -9.81f;
  // Walls at exactly the cast's length are found despite rounding.
  static constexpr float kRaySlack = 1e-4f;
  // An unbounded cast (infinite distance) reaches this far.
  static constexpr float kMaxRayLength = 1e6f;

  explicit PhysicsWorld2D(Game& game);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // One fixed step of `seconds`, then the step's overlap events. Zero, negative or non-finite
  // durations only deliver events already queued.
  void Step(float seconds);

  // The first enabled, non-trigger collider along the ray from `origin` in `direction` (need not
  // be normalised) up to `distance`. A collider containing the origin is not reported. A zero or
  // non-finite direction, a negative or NaN distance or a non-finite origin hit nothing; an
  // infinite distance reaches kMaxRayLength.
  RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance) const;

  Game& game() const { return game_; }

  // Takes in the colliders that joined since the last step without moving anything, so that
  // removing very many of them at once stays linear (Box2D scans its list of newcomers at every
  // removal). Overlaps that begin meanwhile are queued as a step would. Game calls it before a
  // scene leaves.
  void SettleNewcomers();

  // --- For the physics components
  b2World& world() { return *world_; }
  void AddBody(PhysicsBody2D& body);
  void RemoveBody(PhysicsBody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // A body appeared or went away: colliders look again for the body they belong to.
  void BodiesChanged() { bodiesChanged_ = true; }
  void QueueOverlap(Collider2D& a, Collider2D& b, bool begin);
  // A collider left out of a pile: one line on stderr, for the first only.
  void ReportCrowded(const Collider2D& collider);
  // Delivers the queued events; does nothing when called from inside a delivery (the running
  // delivery picks up what was queued meanwhile).
  void DeliverOverlaps();

 private:
  class ContactRelay;
  struct Overlap {
    Handle<Collider2D> a, b;
    bool begin;
  };
  static void Deliver(const Handle<Collider2D>& self, const Handle<Collider2D>& other, bool begin);
  bool AnyNestedBody() const;
  void CompactColliders();

  Game& game_;
  std::unique_ptr<ContactRelay> relay_;
  std::unique_ptr<b2World> world_;
  std::vector<PhysicsBody2D*> bodies_;
  std::vector<Collider2D*> colliders_;  // in joining order; nullptr where one left
  bool holes_ = false;
  std::vector<Overlap> overlaps_;
  bool bodiesChanged_ = false;
  bool delivering_ = false;
  bool reportedCrowd_ = false;
  // SceneObject::LastTransformVersion after the last step's write-back; 0: look at every watch.
  uint64_t settledVersion_ = 0;
  bool nestedBodies_ = false;
};

// Registers PhysicsBody2D, BoxCollider2D and CircleCollider2D with the scene loader.
void RegisterPhysicsComponents();

}  // namespace rollmaze
