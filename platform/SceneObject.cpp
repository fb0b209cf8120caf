/*
 * Maintains the scene tree: parents own their children, world transforms are computed from local
 * values on request, and activation spreads down a branch. RefreshActive updates the whole branch
 * and only collects the components seen for the first time; its callers run OnCreate afterwards,
 * when every state in the branch is settled. Transform setters and re-parenting draw new versions
 * from one counter shared by all objects.
 */
#include "platform/SceneObject.h"

#include <atomic>

#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

SceneObject::SceneObject(Game& game, std::string name)
    : game_(&game), name_(std::move(name)), lifetime_(LifetimeTable::Acquire(this)) {
  ++game_->objectCount_;
}

// Game must outlive its objects, since each one lowers the count there.
SceneObject::~SceneObject() {
  --game_->objectCount_;
  LifetimeTable::Release(lifetime_);
  // Children first, so nothing below outlives the parent it points to.
  children_.clear();
  components_.clear();
}

std::string SceneObject::path() const {
  // Stops just below the root, whose name is left out: root, Board, Ball gives "Board/Ball". The
  // root itself returns its own name.
  if (!parent_ || !parent_->parent_) return name_;
  return parent_->path() + "/" + name_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Component*> created;
  RefreshActive(created);
  // A hook may destroy components that are still waiting here. All pointers are therefore wrapped
  // in handles before the first hook runs, and each is looked up again just before its call.
  std::vector<Handle<Component>> live(created.begin(), created.end());
  for (auto& c : live)
    if (Component* component = c.get()) component->OnCreate();
}

void SceneObject::RefreshActive(std::vector<Component*>& created) {
  // An object without a parent comes out inactive, and so does one waiting to be destroyed,
  // whatever its own flag says.
  bool now = activeSelf_ && !destroyPending_ && parent_ && parent_->activeInHierarchy_;
  // Children derive their state from this value, so when it is unchanged the branch below needs no
  // visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  game_->MarkOrderDirty();
  for (auto& c : components_) {
    if (!now) {
      c->StopAllRoutines();
      c->CancelScheduled();
    } else if (!c->created_) {
      // Set on collection, not when OnCreate runs, so a component is not collected twice.
      c->created_ = true;
      created.push_back(c.get());
    }
    c->RefreshState();
  }
  for (auto& child : children_) child->RefreshActive(created);
}

void SceneObject::MarkDestroyPending() {
  destroyPending_ = true;
  for (auto& child : children_) child->MarkDestroyPending();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* at = this;
  // For "Board/Ball" the first pass finds Board and leaves "Ball". An empty path returns this
  // object, and a missing link makes `at` null and ends the loop.
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* at = parent_; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject& parent) {
  // Moving under a descendant would cut the branch off in a cycle. Naming the current parent
  // changes nothing, not even the order among siblings.
  if (!parent_ || &parent == this || parent.IsDescendantOf(*this) || &parent == parent_) return;
  std::unique_ptr<SceneObject> self;
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it)
    if (it->get() == this) {
      // Takes ownership before the erase, which would otherwise destroy this object.
      self = std::move(*it);
      siblings.erase(it);
      break;
    }
  parent_ = &parent;
  // The local values stay, but the world values may change, so watchers must see a new version.
  transformVersion_ = NextTransformVersion();
  parent.children_.push_back(std::move(self));
  std::vector<Component*> created;
  RefreshActive(created);
  // RefreshActive marks the order only when the active state changes; a move between two active
  // parents changes the scene order too.
  game_->MarkOrderDirty();
  std::vector<Handle<Component>> live(created.begin(), created.end());
  for (auto& c : live)
    if (Component* component = c.get()) component->OnCreate();
}

namespace {
std::atomic<uint64_t> lastTransformVersion{0};
}  // namespace

uint64_t SceneObject::NextTransformVersion() {
  // Relaxed order is enough because only the uniqueness of the numbers matters. fetch_add returns
  // the old value, so the first version is 1.
  return lastTransformVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint64_t SceneObject::LastTransformVersion() { return lastTransformVersion.load(std::memory_order_relaxed); }

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  // The chain is walked once, from the top down, with the same sums and products in the same
  // order as asking each parent for its position, scale and rotation: the same values, bit for bit.
  constexpr int kChain = 32;
  const SceneObject* chain[kChain];
  int depth = 0;
  for (const SceneObject* at = this; at && depth < kChain; at = at->parent_) chain[depth++] = at;
  const SceneObject* top = chain[depth - 1];
  // A chain longer than kChain continues through this call: with 40 objects the array takes the
  // lowest 32, and the top one's own position() walks the remaining 9, itself included.
  Vec3 p = top->parent_ ? top->position() : top->localPosition_;
  Vec3 s = top->lossyScale();
  Vec3 r = top->rotation();
  for (int i = depth - 2; i >= 0; --i) {
    const SceneObject& o = *chain[i];
    // s and r still hold the parent's values here; the object's own are folded in afterwards, for
    // its children. Parent at (10, 0), scale 2, rotation 180, local (3, 0): scaled to (6, 0),
    // turned to (-6, 0), world (4, 0).
    Vec2 offset = Rotate({o.localPosition_.x * s.x, o.localPosition_.y * s.y}, r.z);
    p = {p.x + offset.x, p.y + offset.y, p.z + o.localPosition_.z * s.z};
    s = {s.x * o.localScale_.x, s.y * o.localScale_.y, s.z * o.localScale_.z};
    r = r + o.localRotation_;
  }
  return p;
}

void SceneObject::SetPosition(Vec3 world) {
  transformVersion_ = NextTransformVersion();
  if (!parent_) return void(localPosition_ = world);
  Vec2 local = parent_->InverseTransformPoint(world.xy());
  Vec3 p = parent_->position();
  Vec3 s = parent_->lossyScale();
  // Rotation does not touch z, so it is solved alone: parent z 1, scale 2 and world z 5 give 2. A
  // zero scale gives 0 instead of dividing by zero.
  localPosition_ = {local.x, local.y, s.z != 0 ? (world.z - p.z) / s.z : 0};
}

Vec3 SceneObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(Vec3 world) {
  transformVersion_ = NextTransformVersion();
  localRotation_ = parent_ ? world - parent_->rotation() : world;
}

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 s = parent_->lossyScale();
  return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
  Vec3 p = position();
  Vec3 s = lossyScale();
  Vec2 offset = Rotate({local.x * s.x, local.y * s.y}, rotation().z);
  return {p.x + offset.x, p.y + offset.y};
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  Vec3 p = position();
  Vec3 s = lossyScale();
  // Undoes TransformPoint in reverse order: subtract the position, turn back, then divide by the
  // scale.
  Vec2 unrotated = Rotate(world - p.xy(), -rotation().z);
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0};
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  // A type that is already set is kept. typeid on the reference gives the component's real class,
  // not Component.
  if (!c.type_) c.type_ = Registry::Global().Find(std::type_index(typeid(c)));
  components_.push_back(std::move(component));
  game_->MarkOrderDirty();
  // created_ stays false here, so RefreshActive collects the component when the object first
  // becomes active.
  if (!activeInHierarchy_) return;
  // Set before the hook, so that an OnCreate which switches the object off and on does not cause a
  // second OnCreate.
  c.created_ = true;
  c.RefreshState();
  c.OnCreate();
}

SceneObject& SceneObject::CreateChild(std::string name) { return game_->CreateObject(std::move(name), this); }

}  // namespace rollmaze
