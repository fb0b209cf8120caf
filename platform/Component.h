#pragma once
// Component: a piece of game logic attached to a SceneObject.
//
// Lifecycle (see docs/architecture.md):
//   OnCreate  once, when the object is first active in the hierarchy (even if this component is
//             disabled); all OnCreates of one load or activation run before any OnBegin.
//   OnBegin   once, in the next frame's begin phase, before the first OnFrame; only while enabled.
//   OnFrame   every frame while enabled and the object is active in the hierarchy.
//   OnOverlapBegin/End(other)  after a physics step, when a trigger pair involving a collider of
//             this object starts or stops overlapping.
//   OnDebugDraw  only in the development view.
// Components are owned by their object and freed at the end of the frame in which the object is
// destroyed. Refer to other components and objects through Handle<T>.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"

namespace rollmaze {

class Collider2D;
class Game;
class SceneObject;
struct ComponentType;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnBegin() {}
  virtual void OnFrame() {}
  virtual void OnOverlapBegin(Collider2D& /*other*/) {}
  virtual void OnOverlapEnd(Collider2D& /*other*/) {}
  virtual void OnDebugDraw() {}

  SceneObject& object() const { return *object_; }
  Game& game() const;
  // The registered type, or nullptr for a class that was never registered.
  const ComponentType* type() const { return type_; }
  // The registered type name, or "" when unregistered.
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // The first component of type T on this component's object, or nullptr.
  template <class T>
  T* GetComponent() const;

  // Runs the routine's first step now and its later steps in later frames, hosted by this
  // component. Does nothing (the routine is dropped) when this object is not active in the hierarchy.
  void StartRoutine(DeferredRoutine routine);
  // Stops every routine hosted by this component.
  void StopAllRoutines();

  // Calls the registered method `method` of this component after `delay` seconds of scaled time
  // (never in the current frame). An unknown name is reported on stderr when the call falls due.
  void ScheduleCall(std::string_view method, float delay);
  // As ScheduleCall, then again every `interval` seconds (an interval of 0 or less: every frame).
  void ScheduleRepeating(std::string_view method, float delay, float interval);
  // Drops every pending scheduled call of this component.
  void CancelScheduled();

  LifetimeId lifetimeId() const { return lifetime_; }

  // What is wrong with the values a scene gave, found once the whole scene is read and its
  // references bound: the field at fault and why, or an empty `what` when all is well.
  struct LoadProblem {
    std::string field, what;
  };
  virtual LoadProblem CheckLoaded() const { return {}; }

 protected:
  // Platform components react here when isActiveAndEnabled() flips (colliders join or leave the
  // world, audio stops). Game components use the public hooks.
  virtual void OnStateChanged() {}
  // Last call before the component is freed; its object is still intact.
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Game;
  friend class Registry;
  friend class SceneBuilder;
  friend class FrameScheduler;
  void RefreshState();

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  LifetimeId lifetime_{};
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool created_ = false;
  bool begun_ = false;
  // Raised by StopAllRoutines and CancelScheduled: entries of an earlier epoch are dead.
  uint32_t routineEpoch_ = 0;
  uint32_t callEpoch_ = 0;
};

}  // namespace rollmaze
