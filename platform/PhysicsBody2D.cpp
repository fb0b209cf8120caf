/*
 * Keeps a Box2D body and its scene object in step, in both directions. EnsureBody makes the body
 * on first use, and OnStateChanged enables it and lists it with the world, or takes it out again.
 * Around each world step, SyncBeforeStep carries a moved object's pose or a pending move into
 * Box2D, and WriteBack copies the result out. The last pose and the transform watch record what
 * both sides agreed on, so that neither takes the other's write for a new move. After Release or
 * ForgetWorld no body is ever made again.
 */
#include "platform/PhysicsBody2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Registry.h"

namespace rollmaze {
namespace {

constexpr float kLimit = 1e6f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// clamp hands NaN through, so callers test for it first.
float Limit(float v) { return std::clamp(v, -kLimit, kLimit); }

}  // namespace

void PhysicsBody2D::Describe(Binder<PhysicsBody2D>& b) {
  b.Field("bodyType", &PhysicsBody2D::bodyType_)
      .Field("gravityScale", &PhysicsBody2D::gravityScale_)
      .Field("fixedRotation", &PhysicsBody2D::fixedRotation_)
      .Field("linearDamping", &PhysicsBody2D::linearDamping_)
      .Field("bullet", &PhysicsBody2D::bullet_);
}

PhysicsBody2D::~PhysicsBody2D() { Release(false); }

void PhysicsBody2D::SetBodyType(BodyType type) {
  bodyType_ = type;
  if (!body_ || body_->GetType() == ToBox2D(type)) return;
  Apply();
  if (object().activeInHierarchy()) world_->DeliverOverlaps();
}

Vec2 PhysicsBody2D::velocity() const {
  // Without a body the stored value answers, and Static only masks it: (3, 0) set before a switch
  // to Static shows again after a switch back to Dynamic.
  if (!body_) return bodyType_ == BodyType::Static ? Vec2{} : velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void PhysicsBody2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) return;
  velocity_ = {Limit(velocity.x), Limit(velocity.y)};
  if (body_) body_->SetLinearVelocity({velocity_.x, velocity_.y});
}

void PhysicsBody2D::Halt() {
  pendingMove_.reset();
  SetVelocity({0, 0});
}

void PhysicsBody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = Limit(scale);
  if (body_) body_->SetGravityScale(gravityScale_);
}

void PhysicsBody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (body_) body_->SetFixedRotation(fixed);
}

void PhysicsBody2D::MovePosition(Vec2 target) {
  if (Finite(target)) pendingMove_ = Vec2{Limit(target.x), Limit(target.y)};
}

b2Body* PhysicsBody2D::EnsureBody() {
  if (body_ || released_) return body_;
  world_ = &game().physics();
  Vec3 p = object().position();
  float angle = object().rotation().z * kRadiansPerDegree;
  b2BodyDef def;
  def.type = ToBox2D(bodyType_);
  // An unusable pose leaves the definition at the origin, unturned, so no NaN reaches Box2D.
  if (Finite(p.xy()) && std::isfinite(angle)) {
    def.position.Set(p.x, p.y);
    def.angle = angle;
  }
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.enabled = isActiveAndEnabled();
  // The world's destructor finds the component through this pointer to call ForgetWorld.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world().CreateBody(&def);
  Apply();
  lastPosition_ = {def.position.x, def.position.y};
  lastAngle_ = def.angle;
  watch_.Snapshot(object());
  world_->BodiesChanged();
  return body_;
}

void PhysicsBody2D::RemoveCollider(Collider2D& collider) { std::erase(colliders_, &collider); }

void PhysicsBody2D::OnStateChanged() {
  if (!EnsureBody()) return;
  if (isActiveAndEnabled()) {
    // The loader and Instantiate write fields directly, before the body first joins.
    Apply();
    // The object may have moved while the body was disabled; the pose must be right before
    // contacts can begin.
    if (watch_.Changed(object())) SyncPose();
    body_->SetEnabled(true);
    if (!inWorld_) world_->AddBody(*this);
    inWorld_ = true;
    return;
  }
  pendingMove_.reset();
  body_->SetEnabled(false);  // ends the body's contacts
  if (inWorld_) world_->RemoveBody(*this);
  inWorld_ = false;
  if (object().activeInHierarchy()) world_->DeliverOverlaps();
}

void PhysicsBody2D::OnDestroy() { Release(true); }

void PhysicsBody2D::Release(bool deliverEvents) {
  // Set before the colliders are detached, so that released() already tells them this body is
  // going.
  released_ = true;
  if (!body_) return;
  // Iterates over a copy, because RemoveCollider erases from colliders_.
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->DetachFromBody();
  colliders_.clear();
  if (inWorld_) world_->RemoveBody(*this);
  inWorld_ = false;
  world_->world().DestroyBody(body_);
  body_ = nullptr;
  world_->BodiesChanged();
  if (deliverEvents) world_->DeliverOverlaps();
}

void PhysicsBody2D::ForgetWorld() {
  body_ = nullptr;
  world_ = nullptr;
  inWorld_ = false;
  released_ = true;
  colliders_.clear();
}

void PhysicsBody2D::Apply() {
  body_->SetType(ToBox2D(bodyType_));
  body_->SetGravityScale(gravityScale_);
  body_->SetFixedRotation(fixedRotation_);
  body_->SetLinearDamping(std::clamp(linearDamping_, 0.0f, kLimit));
  body_->SetBullet(bullet_);
}

void PhysicsBody2D::SyncPose() {
  Vec3 p = object().position();
  float angle = object().rotation().z * kRadiansPerDegree;
  // Taken before the test below, so a non-finite pose is noticed once and not again at each step;
  // the body keeps its last good pose.
  watch_.Snapshot(object());
  if (!Finite(p.xy()) || !std::isfinite(angle)) return;
  body_->SetTransform({p.x, p.y}, angle);
  lastPosition_ = p.xy();
  lastAngle_ = angle;
}

void PhysicsBody2D::SyncBeforeStep(float seconds, bool transformsMoved) {
  if (transformsMoved && watch_.Changed(object())) SyncPose();
  if (!pendingMove_) return;
  b2Vec2 target(pendingMove_->x, pendingMove_->y);
  pendingMove_.reset();
  if (body_->GetType() == b2_staticBody) {
    // lastPosition_ stays as it was, so WriteBack sees the difference and moves the object too.
    body_->SetTransform(target, body_->GetAngle());
    return;
  }
  b2Vec2 v = body_->GetLinearVelocity();
  velocityAfterMove_ = Vec2{v.x, v.y};
  // Only the move itself: no gravity or damping during this step.
  body_->SetGravityScale(0);
  body_->SetLinearDamping(0);
  // From x = 1 to a target at 1.5 in a step of 0.02 s this gives 25 units per second.
  body_->SetLinearVelocity((1 / seconds) * (target - body_->GetPosition()));
}

void PhysicsBody2D::WriteBack() {
  if (velocityAfterMove_) {
    body_->SetLinearVelocity({velocityAfterMove_->x, velocityAfterMove_->y});
    velocityAfterMove_.reset();
    // Puts back the gravity scale and damping that SyncBeforeStep set to zero.
    Apply();
  }
  b2Vec2 p = body_->GetPosition();
  float angle = body_->GetAngle();
  if (Vec2{p.x, p.y} == lastPosition_ && angle == lastAngle_) return;
  SceneObject& o = object();
  o.SetPosition({p.x, p.y, o.position().z});
  // An unchanged angle is not written, which spares the object's rotation the rounding of degrees
  // to radians and back.
  if (angle != lastAngle_) {
    Vec3 r = o.rotation();
    o.SetRotation({r.x, r.y, angle / kRadiansPerDegree});
  }
  lastPosition_ = {p.x, p.y};
  lastAngle_ = angle;
  // Without fresh snapshots here and in the colliders, the next step would take this write for a
  // move by code.
  watch_.Snapshot(o);
  for (Collider2D* c : colliders_) c->RefreshWatch();
}

}  // namespace rollmaze
