/*
 * Tracks whether a component is live, and hands its routines and timed calls to the game's
 * scheduler with the component as their host.
 */
#include "platform/Component.h"

#include "platform/FrameScheduler.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace rollmaze {

Component::Component() : lifetime_(LifetimeTable::Acquire(this)) {}

Component::~Component() { LifetimeTable::Release(lifetime_); }

Game& Component::game() const { return object_->game(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : ""; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshState();
}

// Acts only when the combined state flips. The new state is stored before OnStateChanged, whose
// overrides read it. A component created while disabled is queued for its begin phase here, when
// first enabled.
void Component::RefreshState() {
  bool now = enabled_ && object_ && object_->activeInHierarchy();
  if (now == activeAndEnabled_) return;
  activeAndEnabled_ = now;
  game().MarkOrderDirty();
  if (now && created_ && !begun_) game().QueueBegin(*this);
  OnStateChanged();
}

void Component::StartRoutine(DeferredRoutine routine) {
  // Tests the object, not the enabled flag: a disabled component on an active object can still
  // start routines.
  if (!object_ || !object_->activeInHierarchy()) return;
  game().scheduler().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { game().scheduler().StopRoutines(*this); }

void Component::ScheduleCall(std::string_view method, float delay) {
  game().scheduler().Schedule(*this, method, delay, 0, false);
}

void Component::ScheduleRepeating(std::string_view method, float delay, float interval) {
  game().scheduler().Schedule(*this, method, delay, interval, true);
}

void Component::CancelScheduled() { game().scheduler().CancelScheduled(*this); }

}  // namespace rollmaze
