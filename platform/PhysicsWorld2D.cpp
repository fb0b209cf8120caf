#include "platform/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/ContentLimits.h"
#include "platform/EchoText.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/Registry.h"

namespace rollmaze {
namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Keeps the nearest non-trigger fixture; triggers are passed through.
class NearestSolid : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    if (fixture->IsSensor()) return -1;
    fixture_ = fixture;
    point_ = point;
    normal_ = normal;
    fraction_ = fraction;
    return fraction;
  }
  b2Fixture* fixture_ = nullptr;
  b2Vec2 point_{0, 0};
  b2Vec2 normal_{0, 0};
  float fraction_ = 0;
};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Box2D reports contacts from inside its step (and from fixture removal); events are only queued
// here, since game code must not run while Box2D is busy.
class PhysicsWorld2D::ContactRelay : public b2ContactListener {
 public:
  explicit ContactRelay(PhysicsWorld2D& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { Relay(*contact, true); }
  void EndContact(b2Contact* contact) override { Relay(*contact, false); }

 private:
  void Relay(b2Contact& contact, bool begin) {
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    // A fixture's trigger flag never changes in place (switching rebuilds it), so this test
    // gives the same answer for a pair's begin and its end.
    if (!a->IsSensor() && !b->IsSensor()) return;
    world_.QueueOverlap(*ColliderOf(a), *ColliderOf(b), begin);
  }
  PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D(Game& game)
    : game_(game),
      relay_(std::make_unique<ContactRelay>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) {
  world_->SetContactListener(relay_.get());
  // Code moves bodies and static colliders directly; sleeping bodies would miss those contacts.
  world_->SetAllowSleeping(false);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components that outlive the world must not reach into it.
  for (Collider2D* collider : colliders_)
    if (collider) collider->ForgetWorld();
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    if (auto* owner = reinterpret_cast<PhysicsBody2D*>(body->GetUserData().pointer)) owner->ForgetWorld();
  world_->SetContactListener(nullptr);
}

void PhysicsWorld2D::Step(float seconds) {
  if (seconds > 0 && std::isfinite(seconds)) {
    bool findBodies = std::exchange(bodiesChanged_, false);
    bool moved = findBodies || SceneObject::LastTransformVersion() != settledVersion_;
    if (moved) nestedBodies_ = AnyNestedBody();
    for (PhysicsBody2D* body : bodies_) body->SyncBeforeStep(seconds, moved);
    CompactColliders();
    for (Collider2D* collider : colliders_) collider->SyncBeforeStep(findBodies, moved);
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    for (PhysicsBody2D* body : bodies_) body->WriteBack();
    // The write-back refreshes the watches of the bodies it moves and of their colliders; a body
    // below another one is moved by it unseen, so then the next step looks again.
    settledVersion_ = nestedBodies_ ? 0 : SceneObject::LastTransformVersion();
  }
  DeliverOverlaps();
}

bool PhysicsWorld2D::AnyNestedBody() const {
  for (const PhysicsBody2D* body : bodies_)
    for (const SceneObject* at = body->object().parent(); at; at = at->parent())
      if (at->GetComponent<PhysicsBody2D>()) return true;
  return false;
}

RaycastHit PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance) const {
  RaycastHit hit;
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0) return hit;
  // The game's rays are mostly unit axis directions: no square root for those.
  float squared = direction.x * direction.x + direction.y * direction.y;
  Vec2 dir = squared == 1 ? direction : Normalized(direction);
  if (dir == Vec2{}) return hit;
  distance = std::min(distance, kMaxRayLength);
  float length = distance + kRaySlack;
  NearestSolid nearest;
  b2Vec2 from(origin.x, origin.y);
  world_->RayCast(&nearest, from, from + length * b2Vec2(dir.x, dir.y));
  if (!nearest.fixture_) return hit;
  hit.collider = ColliderOf(nearest.fixture_);
  hit.point = {nearest.point_.x, nearest.point_.y};
  hit.normal = {nearest.normal_.x, nearest.normal_.y};
  hit.distance = nearest.fraction_ * length;
  hit.fraction = distance > 0 ? std::min(hit.distance / distance, 1.0f) : 0;
  return hit;
}

void PhysicsWorld2D::SettleNewcomers() { world_->Step(0, 0, 0); }

void PhysicsWorld2D::AddBody(PhysicsBody2D& body) { bodies_.push_back(&body); }

void PhysicsWorld2D::RemoveBody(PhysicsBody2D& body) { std::erase(bodies_, &body); }

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  collider.worldSlot_ = colliders_.size();
  colliders_.push_back(&collider);
}

// Leaves a hole, so that a scene's colliders leave in linear time; the next step closes it.
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  colliders_[collider.worldSlot_] = nullptr;
  holes_ = true;
}

void PhysicsWorld2D::CompactColliders() {
  if (!std::exchange(holes_, false)) return;
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldSlot_ = i;
}

void PhysicsWorld2D::ReportCrowded(const Collider2D& collider) {
  if (std::exchange(reportedCrowd_, true)) return;
  std::cerr << "physics: the collider of '" << EchoText(collider.object().path()) << "' meets "
            << ContentLimits::kCollidersAtOnePlace
            << " others where it joins and is left out of the world until it moves (further ones are not reported)\n";
}

void PhysicsWorld2D::QueueOverlap(Collider2D& a, Collider2D& b, bool begin) {
  overlaps_.push_back({Handle<Collider2D>(&a), Handle<Collider2D>(&b), begin});
}

void PhysicsWorld2D::DeliverOverlaps() {
  if (delivering_) return;
  delivering_ = true;
  // Handlers may queue more (a coin switching its trigger off); those follow in order.
  struct Done {
    PhysicsWorld2D& world;
    size_t delivered = 0;
    ~Done() {
      world.overlaps_.erase(world.overlaps_.begin(), world.overlaps_.begin() + delivered);
      world.delivering_ = false;
    }
  } done{*this};
  while (done.delivered < overlaps_.size()) {
    Overlap event = overlaps_[done.delivered++];
    Deliver(event.a, event.b, event.begin);
    Deliver(event.b, event.a, event.begin);
  }
}

void PhysicsWorld2D::Deliver(const Handle<Collider2D>& self, const Handle<Collider2D>& other, bool begin) {
  if (!self || !other) return;
  SceneObject& object = self->object();
  // By index: a handler may add components to the object.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (!c.isActiveAndEnabled() || !self || !other) continue;
    if (begin)
      c.OnOverlapBegin(*other);
    else
      c.OnOverlapEnd(*other);
  }
}

void RegisterPhysicsComponents() {
  Registry& r = Registry::Global();
  r.Register<PhysicsBody2D>("PhysicsBody2D");
  r.Register<BoxCollider2D>("BoxCollider2D");
  r.Register<CircleCollider2D>("CircleCollider2D");
}

}  // namespace rollmaze
