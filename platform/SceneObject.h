#pragma once
// SceneObject: a node of the loaded scene's tree, with a transform and components.
//
// Transform: local position, rotation (Euler degrees) and scale relative to the parent. World values
// apply the parent's scale and z rotation; world rotation is the sum of the chain's rotations, which
// is exact for the 2D game's rotations about z.
// Active: activeSelf() is the object's own flag, activeInHierarchy() also needs every ancestor active.
// Hooks, routines and physics follow activeInHierarchy().
// Objects are created and destroyed through Game; Destroy takes effect at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

class Game;

class SceneObject {
 public:
  SceneObject(Game& game, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Game& game() const { return *game_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // The names from the scene root down to this object, joined by "/".
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs OnCreate of components seen for the first time and queues their OnBegin;
  // deactivating stops the routines and scheduled calls of every component below.
  void SetActive(bool active);
  // True from Destroy until the object is freed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Hierarchy. The scene root has no parent and is not part of the scene's own objects.
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // The first direct child named `name`, or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // Follows a "/"-separated chain of child names from here; nullptr when a link is missing.
  SceneObject* FindPath(std::string_view path) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;
  // Moves this object under `parent` (last child), keeping its local transform.
  // Ignored when parent is this object or one of its descendants.
  void SetParent(SceneObject& parent);

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p, transformVersion_ = NextTransformVersion(); }
  Vec3 localRotation() const { return localRotation_; }
  void SetLocalRotation(Vec3 r) { localRotation_ = r, transformVersion_ = NextTransformVersion(); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s, transformVersion_ = NextTransformVersion(); }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 rotation() const;
  void SetRotation(Vec3 world);
  // Changes with every write to the local transform (writing the same value too), so that a
  // watcher can skip comparing values nobody touched. Unique across all objects and writes, so a
  // new object at a freed one's address never passes for it.
  uint64_t transformVersion() const { return transformVersion_; }
  // The newest version handed out to any object: unchanged means no transform anywhere was
  // written, re-parented or created since it was read.
  static uint64_t LastTransformVersion();
  // The product of the chain's scales.
  Vec3 lossyScale() const;
  // World point of a point given in this object's local space, and back. A zero scale maps back to 0.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T on this object or below it (depth first, scene order), also on
  // inactive objects.
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  // The first component whose registered type name is `typeName`, or nullptr.
  Component* GetComponent(std::string_view typeName) const;
  // Adds a component; if the object is active in the hierarchy it gets its OnCreate at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *owned;
    Attach(std::move(owned));
    return added;
  }
  void Attach(std::unique_ptr<Component> component);

  // A child created here; it is active in the hierarchy if this object is, with OnCreate run.
  SceneObject& CreateChild(std::string name);

  LifetimeId lifetimeId() const { return lifetime_; }

 private:
  friend class Game;
  friend class SceneBuilder;
  static uint64_t NextTransformVersion();
  void RefreshActive(std::vector<Component*>& created);
  void MarkDestroyPending();

  Game* game_;
  std::string name_;
  std::string tag_ = "Untagged";
  LifetimeId lifetime_{};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t transformVersion_ = NextTransformVersion();
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace rollmaze
