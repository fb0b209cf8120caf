#pragma once
// PhysicsBody2D: the 2D rigid body of an object. The colliders on its object and below it (down
// to the next body) are its shapes. It takes part in physics while it is enabled on an object
// active in the hierarchy; after every step it writes its world position and z rotation back to
// the object, and an object moved by code carries the body along at the next step.
//
// Fields: "bodyType" (Dynamic, Kinematic, Static), "gravityScale" (1), "fixedRotation" (true),
// "linearDamping" (0), "bullet" (false: continuous collision against other moving bodies too;
// against static colliders it is always on). Box2D caps a body's travel at 2 units per step.

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/PhysicsTransformWatch.h"

class b2Body;

namespace rollmaze {

template <class T>
class Binder;
class Collider2D;
class PhysicsWorld2D;

enum class BodyType { Dynamic, Kinematic, Static };
ROLLMAZE_ENUM_NAMES(BodyType, "Dynamic", "Kinematic", "Static");

class PhysicsBody2D : public Component {
 public:
  static void Describe(Binder<PhysicsBody2D>& b);
  ~PhysicsBody2D() override;

  BodyType bodyType() const { return bodyType_; }
  // Changing the type ends the body's overlaps; they begin again at the next step.
  void SetBodyType(BodyType type);
  // A static body's velocity is always (0, 0).
  Vec2 velocity() const;
  // Non-finite values are ignored; components are limited to +-1e6.
  void SetVelocity(Vec2 velocity);
  float gravityScale() const { return gravityScale_; }
  // Non-finite values are ignored; the scale is limited to +-1e6.
  void SetGravityScale(float scale);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);

  // At the next step in which the body takes part, it travels toward `target` as a body with the
  // velocity (target - position) / step would (so walls stop it, and a Kinematic body goes
  // through them), and then gets back the velocity it had before the step. A Static body is set
  // there. A later call before the step replaces the target; a non-finite target is ignored;
  // deactivating the body drops it.
  void MovePosition(Vec2 target);
  // Velocity (0, 0), and a MovePosition not yet carried out is dropped: the body stays where it is.
  void Halt();

  // --- For the physics world and colliders
  // The Box2D body, made on first use; nullptr once the component is destroyed.
  b2Body* EnsureBody();
  bool released() const { return released_; }
  void AddCollider(Collider2D& collider) { colliders_.push_back(&collider); }
  void RemoveCollider(Collider2D& collider);
  // `transformsMoved`: false when no transform can have changed since the last step.
  void SyncBeforeStep(float seconds, bool transformsMoved);
  void WriteBack();
  // The world is going away: forget it without touching Box2D.
  void ForgetWorld();

 protected:
  void OnStateChanged() override;
  void OnDestroy() override;

 private:
  void Apply();
  void SyncPose();
  void Release(bool deliverEvents);

  BodyType bodyType_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  bool fixedRotation_ = true;
  float linearDamping_ = 0;
  bool bullet_ = false;

  Vec2 velocity_{};  // kept while there is no Box2D body
  std::optional<Vec2> pendingMove_;
  std::optional<Vec2> velocityAfterMove_;
  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  PhysicsTransformWatch watch_;
  Vec2 lastPosition_{};  // what physics last wrote to, or read from, the object
  float lastAngle_ = 0;
  bool inWorld_ = false;
  bool released_ = false;
};

}  // namespace rollmaze
