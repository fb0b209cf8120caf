#pragma once
// Handle<T>: a reference to a scene object or component that may die.
//
// Every SceneObject and Component owns a lifetime slot. A handle stores the slot's index and
// generation; once the target is destroyed the slot's generation moves on, so the handle reports
// that the target is gone instead of following a freed pointer. Handles are plain values and may
// live anywhere: fields, statics (they survive scene loads), routines.

#include <cstdint>
#include <type_traits>

namespace rollmaze {

struct LifetimeId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live target
  friend bool operator==(LifetimeId, LifetimeId) = default;
};

// Process-wide table of live targets. Game thread only.
class LifetimeTable {
 public:
  static LifetimeId Acquire(void* target);
  // Ends the target's life; every handle to it reports gone from now on. Unknown ids are ignored.
  static void Release(LifetimeId id);
  // The live target, or nullptr when the id is stale or empty.
  static void* Lookup(LifetimeId id);
};

class SceneObject;
class Component;

// T may be incomplete where a Handle<T> is declared; it must be complete where the handle is used.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // A null pointer gives an empty handle.
  Handle(T* target) : id_(target ? static_cast<const Base<T>*>(target)->lifetimeId() : LifetimeId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  // The target, or nullptr when it was never set or no longer exists.
  T* get() const { return static_cast<T*>(static_cast<Base<T>*>(LifetimeTable::Lookup(id_))); }
  bool exists() const { return get() != nullptr; }
  explicit operator bool() const { return exists(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { id_ = {}; }
  LifetimeId id() const { return id_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  template <class U>
  using Base = std::conditional_t<std::is_base_of_v<SceneObject, U>, SceneObject, Component>;
  static_assert(sizeof(LifetimeId) == 8);
  LifetimeId id_{};
};

}  // namespace rollmaze
