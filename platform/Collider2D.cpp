/*
 * Keeps one Box2D fixture in step with an object's transform, shape values and trigger flag. Join
 * registers with the physics world and Attach builds the fixture, on the nearest body or on a
 * static body of its own; DropFixture undoes Attach, and Leave undoes both. Later changes arrive
 * through the setters or SyncBeforeStep, which rebuild when the body or trigger flag changed and
 * otherwise adjust the shape in place. built_, builtTrigger_ and watch_ record what the fixture
 * was last built from.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/ContentLimits.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Registry.h"

namespace rollmaze {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// Box2D needs shapes with some area, and boxes it can still add up without overflow.
constexpr float kMinExtent = 0.005f;
constexpr float kMaxExtent = 1e5f;

// Drops the sign, so mirrored scales work; NaN becomes the minimum and infinity the maximum.
float Extent(float v) { return std::isnan(v) ? kMinExtent : std::clamp(std::fabs(v), kMinExtent, kMaxExtent); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Collider2D::~Collider2D() {
  // Normally already out of the world (OnDestroy). No events from here: other objects may be
  // half freed.
  if (!world_) return;
  DropFixture();
  world_->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!Finite(offset)) return;
  offset_ = offset;
  ShapeChanged();
}

Bounds2D Collider2D::WorldBounds() const {
  const SceneObject& o = object();
  Vec2 c = o.TransformPoint(offset_);
  Vec3 s = o.lossyScale();
  Vec2 e = extent();
  if (shape() == ColliderShape::Circle) {
    float r = Extent(e.x * std::max(std::fabs(s.x), std::fabs(s.y)));
    return {c.x - r, c.y - r, c.x + r, c.y + r};
  }
  float hx = Extent(e.x * s.x) / 2, hy = Extent(e.y * s.y) / 2;
  float angle = o.rotation().z * kRadiansPerDegree;
  float cs = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
  // Half extents of the box around the rotated box: a 2 by 1 box turned 90 degrees has hx 1 and hy
  // 0.5, giving ex 0.5 and ey 1.
  float ex = cs * hx + sn * hy, ey = sn * hx + cs * hy;
  return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
}

void Collider2D::OnStateChanged() {
  if (isActiveAndEnabled()) {
    if (!world_) Join();
  } else if (world_) {
    // Only a flipped enabled flag delivers at once; deactivation is in the middle of walking the
    // tree, so its end events wait for the next step.
    Leave(object().activeInHierarchy());
  }
}

void Collider2D::OnDestroy() {
  if (world_) Leave(false);
  // Ends queued by this collider's deactivation must go out while it still exists.
  game().physics().DeliverOverlaps();
}

void Collider2D::Join() {
  world_ = &game().physics();
  world_->AddCollider(*this);
  Attach();
}

void Collider2D::Leave(bool deliverEvents) {
  DropFixture();
  needsAttach_ = false;
  // Cleared only after DropFixture, which needs world_ to destroy the own static body, and before
  // delivery, so overlap handlers find this collider already out of the world.
  PhysicsWorld2D* world = std::exchange(world_, nullptr);
  world->RemoveCollider(*this);
  if (deliverEvents) world->DeliverOverlaps();
}

// Expects no fixture or own body to be held, so rebuilds call DropFixture first. body_ must be
// settled before ComputeGeometry, which works in that body's frame.
void Collider2D::Attach() {
  needsAttach_ = false;
  body_ = FindBody();
  b2Body* target = nullptr;
  if (body_) {
    target = body_->EnsureBody();
    body_->AddCollider(*this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = object().position();
    float angle = object().rotation().z * kRadiansPerDegree;
    // With a non-finite position or angle the body starts at the origin, unrotated.
    if (Finite(p.xy()) && std::isfinite(angle)) {
      def.position.Set(p.x, p.y);
      def.angle = angle;
    }
    target = ownBody_ = world_->world().CreateBody(&def);
  }
  Geometry g = ComputeGeometry();
  // These may live on the stack because CreateFixture clones the shape it is given.
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (shape() == ColliderShape::Box) {
    box.SetAsBox(g.half.x, g.half.y, {g.center.x, g.center.y}, g.angle);
    def.shape = &box;
  } else {
    circle.m_p.Set(g.center.x, g.center.y);
    circle.m_radius = g.radius;
    def.shape = &circle;
  }
  def.isSensor = isTrigger_;
  def.density = isTrigger_ ? 0 : 1;  // trigger areas add no mass
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  if (Crowded(*target, *def.shape)) {
    world_->ReportCrowded(*this);
  } else {
    fixture_ = target->CreateFixture(&def);
  }
  built_ = g;
  builtTrigger_ = isTrigger_;
  watch_.Snapshot(object());
}

// Counts fixtures by their broad-phase boxes, not by true contact. Returning false ends the query,
// so a large pile costs no more than the limit.
bool Collider2D::Crowded(const b2Body& body, const b2Shape& shape) const {
  struct Counter : b2QueryCallback {
    size_t count = 0;
    bool ReportFixture(b2Fixture*) override { return ++count < ContentLimits::kCollidersAtOnePlace; }
  } counter;
  b2AABB box;
  shape.ComputeAABB(&box, body.GetTransform(), 0);
  world_->world().QueryAABB(&counter, box);
  return counter.count >= ContentLimits::kCollidersAtOnePlace;
}

// Clears each pointer as it goes, so a repeated call does nothing more. world_ must still be set
// while there is an own body.
void Collider2D::DropFixture() {
  // Box2D reports the end of every overlap of the fixture from here.
  if (fixture_) fixture_->GetBody()->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (body_) body_->RemoveCollider(*this);
  body_ = nullptr;
  if (ownBody_) world_->world().DestroyBody(ownBody_);
  ownBody_ = nullptr;
}

void Collider2D::DetachFromBody() {
  DropFixture();
  needsAttach_ = true;
}

// The Box2D world frees its bodies and fixtures itself, so the pointers are only cleared. A null
// world_ also makes the destructor return early.
void Collider2D::ForgetWorld() {
  world_ = nullptr;
  body_ = nullptr;
  ownBody_ = nullptr;
  fixture_ = nullptr;
}

void Collider2D::SyncBeforeStep(bool findBody, bool transformsMoved) {
  if (needsAttach_ || builtTrigger_ != isTrigger_) {
    // A trigger flag is never switched in place: its overlaps end and begin again.
    DropFixture();
    return Attach();
  }
  bool moved = transformsMoved && watch_.Changed(object());
  // FindBody walks up the ancestors, so it runs only after a move or when bodies came or went.
  if ((moved || findBody) && FindBody() != body_) {
    DropFixture();
    return Attach();
  }
  if (moved) UpdateShape();
}

// Before the collider joins, setters only store their value; Attach reads it later.
void Collider2D::ShapeChanged() {
  if (!world_) return;
  if (needsAttach_ || builtTrigger_ != isTrigger_ || FindBody() != body_) {
    DropFixture();
    Attach();
    world_->DeliverOverlaps();
    return;
  }
  UpdateShape();
}

// A collider without a fixture still holds its static body or its place in body_'s list, so
// DropFixture has to run before Attach makes them again.
void Collider2D::UpdateShape() {
  if (!fixture_) {
    // Left out of a crowd: moved, it may have room now.
    DropFixture();
    return Attach();
  }
  Geometry g = ComputeGeometry();
  b2Body* b = fixture_->GetBody();
  bool shapeChanged = !(g == built_);
  if (shapeChanged) {
    // Changed in place, so overlaps that go on are not ended and begun again.
    b2Shape* s = fixture_->GetShape();
    if (shape() == ColliderShape::Box) {
      static_cast<b2PolygonShape*>(s)->SetAsBox(g.half.x, g.half.y, {g.center.x, g.center.y}, g.angle);
    } else {
      static_cast<b2CircleShape*>(s)->m_p.Set(g.center.x, g.center.y);
      s->m_radius = g.radius;
    }
    built_ = g;
  }
  watch_.Snapshot(object());
  // Starts from the body's present pose, so a shape change alone does not move a PhysicsBody2D;
  // only an own static body follows the object here.
  b2Vec2 position = b->GetPosition();
  float angle = b->GetAngle();
  bool poseChanged = false;
  if (ownBody_) {
    Vec3 p = object().position();
    float a = object().rotation().z * kRadiansPerDegree;
    if (Finite(p.xy()) && std::isfinite(a) && (p.x != position.x || p.y != position.y || a != angle)) {
      position.Set(p.x, p.y);
      angle = a;
      poseChanged = true;
    }
  }
  // Setting the transform also refreshes the fixture's box in the broad phase.
  if (shapeChanged || poseChanged) b->SetTransform(position, angle);
  // Box2D does not recompute mass when a shape is edited in place.
  if (shapeChanged && b->GetType() == b2_dynamicBody) b->ResetMassData();
}

PhysicsBody2D* Collider2D::FindBody() const {
  for (const SceneObject* at = &object(); at; at = at->parent())
    for (const auto& c : at->components())
      if (auto* body = dynamic_cast<PhysicsBody2D*>(c.get()); body && !body->released()) return body;
  return nullptr;
}

Collider2D::Geometry Collider2D::ComputeGeometry() const {
  const SceneObject& o = object();
  Vec3 s = o.lossyScale();
  Vec2 e = extent();
  Geometry g;
  g.half = {Extent(e.x * s.x) / 2, Extent(e.y * s.y) / 2};
  // Radius 0.5 under scale (2, -3) becomes 1.5.
  g.radius = Extent(e.x * std::max(std::fabs(s.x), std::fabs(s.y)));
  // On the body's own object, or with a static body, the body already carries the rotation, so the
  // offset is only scaled.
  if (!body_ || &body_->object() == &o) {
    g.center = {offset_.x * s.x, offset_.y * s.y};
  } else {
    const SceneObject& frame = body_->object();
    float frameAngle = frame.rotation().z;
    // Turns the world offset back into the body's frame: with the body at (10, 0) turned 90
    // degrees, a centre at (10, 2) becomes (2, 0).
    g.center = Rotate(o.TransformPoint(offset_) - frame.position().xy(), -frameAngle);
    g.angle = (o.rotation().z - frameAngle) * kRadiansPerDegree;
  }
  if (!Finite(g.center)) g.center = {};
  if (!std::isfinite(g.angle)) g.angle = 0;
  return g;
}

void BoxCollider2D::Describe(Binder<BoxCollider2D>& b) {
  DescribeCommon(b);
  b.Field("size", &BoxCollider2D::size_);
}

// The size is stored as given; Extent takes the absolute value and clamps it only when geometry is
// computed.
void BoxCollider2D::SetSize(Vec2 size) {
  if (!Finite(size)) return;
  size_ = size;
  ShapeChanged();
}

void CircleCollider2D::Describe(Binder<CircleCollider2D>& b) {
  DescribeCommon(b);
  b.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius)) return;
  radius_ = radius;
  ShapeChanged();
}

}  // namespace rollmaze
