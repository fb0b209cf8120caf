#pragma once
// Collider2D: a 2D collision area of an object; BoxCollider2D and CircleCollider2D are its shapes.
//
// A collider belongs to the nearest PhysicsBody2D on its object or an ancestor; without one it
// has a static body of its own that follows the object. It is in the world while it is enabled on
// an object active in the hierarchy. Sizes, offsets and radii are in the object's local units and
// scaled by its lossyScale (a circle by the larger of |x| and |y|). A trigger collides with
// nothing; it reports overlaps (see PhysicsWorld2D.h) and ray casts pass through it.
//
// Fields: "isTrigger" (false), "offset" ([0, 0]); box "size" ([1, 1]); circle "radius" (0.5).
// Changes made by code through the setters apply at once (fields are only written directly before
// the collider first joins, by the scene loader); sizes are limited to 0.005..1e5 world units.
// A collider whose box meets ContentLimits::kCollidersAtOnePlace others when it joins stays out of
// the world until it moves (reported once on stderr): Box2D's cost grows with the cube of a pile.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PhysicsTransformWatch.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace rollmaze {

template <class T>
class Binder;
class PhysicsBody2D;
class PhysicsWorld2D;

enum class ColliderShape { Box, Circle };

// An axis-aligned rectangle in world units.
struct Bounds2D {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  friend bool operator==(Bounds2D, Bounds2D) = default;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  virtual ColliderShape shape() const = 0;
  bool isTrigger() const { return isTrigger_; }
  // Switching ends the collider's overlaps; they begin again at the next step.
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  // Non-finite values are ignored.
  void SetOffset(Vec2 offset);
  // The shape's world bounding box from the object's current transform, in the world or not.
  Bounds2D WorldBounds() const;
  // The body it belongs to; nullptr when it has its own static body or is not in the world.
  PhysicsBody2D* attachedBody() const { return body_; }

  // --- For the physics world and bodies
  // Follows what code changed since the last step; `findBody`: bodies came or went;
  // `transformsMoved`: false when no transform can have changed since the last step.
  void SyncBeforeStep(bool findBody, bool transformsMoved);
  // Its body moved during the step; the collider's own transform did not change.
  void RefreshWatch() { watch_.Snapshot(object()); }
  // Its body is going away: leave it now, find a new one at the next step.
  void DetachFromBody();
  // The world is going away: forget it without touching Box2D.
  void ForgetWorld();

 protected:
  Collider2D() = default;
  void OnStateChanged() override;
  void OnDestroy() override;
  // The unscaled shape: a box's width and height, a circle's radius twice.
  virtual Vec2 extent() const = 0;
  // Rebuilds the shape now when the collider is in the world.
  void ShapeChanged();

  template <class T>
  static void DescribeCommon(Binder<T>& b) {
    b.Field("isTrigger", &Collider2D::isTrigger_).Field("offset", &Collider2D::offset_);
  }

 private:
  // The shape in its body's frame (radians; half sizes).
  struct Geometry {
    Vec2 center{};
    float angle = 0;
    Vec2 half{};
    float radius = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
  };
  void Join();
  void Leave(bool deliverEvents);
  void Attach();
  void DropFixture();
  void UpdateShape();
  // Whether the shape, placed on the body, meets ContentLimits::kCollidersAtOnePlace colliders of
  // the world already; such a collider stays out of the world (no fixture) until it moves.
  bool Crowded(const b2Body& body, const b2Shape& shape) const;
  PhysicsBody2D* FindBody() const;
  Geometry ComputeGeometry() const;

  friend class PhysicsWorld2D;
  size_t worldSlot_ = 0;  // index in the world's list while in the world

  // What every step reads first, together.
  bool isTrigger_ = false;
  bool builtTrigger_ = false;
  bool needsAttach_ = false;
  PhysicsTransformWatch watch_;

  Vec2 offset_{};
  PhysicsWorld2D* world_ = nullptr;
  PhysicsBody2D* body_ = nullptr;
  b2Body* ownBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  Geometry built_{};
};

class BoxCollider2D final : public Collider2D {
 public:
  static void Describe(Binder<BoxCollider2D>& b);
  ColliderShape shape() const override { return ColliderShape::Box; }
  Vec2 size() const { return size_; }
  // Non-finite values are ignored; negative sizes count as positive.
  void SetSize(Vec2 size);

 protected:
  Vec2 extent() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  static void Describe(Binder<CircleCollider2D>& b);
  ColliderShape shape() const override { return ColliderShape::Circle; }
  float radius() const { return radius_; }
  // Non-finite values are ignored; a negative radius counts as positive.
  void SetRadius(float radius);

 protected:
  Vec2 extent() const override { return {radius_, radius_}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace rollmaze
