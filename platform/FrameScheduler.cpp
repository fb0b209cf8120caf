/*
 * Runs timed work for components: routines that are stepped again after each wait, and methods
 * called by name, once or repeatedly. RunDue walks both lists, runs the entries that are due and
 * flags those whose host is gone or has moved to a new epoch. Flagged entries are erased only
 * after both loops, so an entry stays in place while its own code runs.
 */
#include "platform/FrameScheduler.h"

#include <algorithm>
#include <iostream>

#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

void FrameScheduler::Start(Component& host, DeferredRoutine routine) {
  auto entry = std::make_unique<RoutineEntry>(
      RoutineEntry{Handle<Component>(&host), std::move(routine), 0, 0, host.routineEpoch_});
  RoutineEntry& kept = *entry;
  // Listed before its first step, because that step may start more routines; the entry lives on
  // the heap, so `kept` stays valid when the vector grows.
  routines_.push_back(std::move(entry));
  float wait = kept.routine.Step();
  Keep(kept, wait);
}

void FrameScheduler::Keep(RoutineEntry& entry, float wait) {
  if (entry.routine.done()) {
    entry.stopped = true;
    return;
  }
  // With a wait of 0 this time is already reached, and only notBeforeFrame holds the next step
  // back.
  entry.resumeAt = game_.time() + wait;
  entry.notBeforeFrame = game_.nextFrame();
}

// Entries keep the old epoch and are dropped by the next RunDue; a routine started after this call
// takes the new epoch and runs on.
void FrameScheduler::StopRoutines(Component& host) { ++host.routineEpoch_; }

void FrameScheduler::Schedule(Component& host, std::string_view method, float delay, float interval,
                              bool repeating) {
  if (!host.object().activeInHierarchy()) return;
  calls_.push_back(std::make_unique<CallEntry>(CallEntry{Handle<Component>(&host), std::string(method),
                                                         game_.time() + std::max(delay, 0.0f), interval,
                                                         repeating, game_.nextFrame(), host.callEpoch_}));
}

void FrameScheduler::CancelScheduled(Component& host) { ++host.callEpoch_; }

Component* FrameScheduler::LiveHost(const RoutineEntry& entry) {
  Component* host = entry.host.get();
  return host && host->routineEpoch_ == entry.epoch ? host : nullptr;
}

Component* FrameScheduler::LiveHost(const CallEntry& entry) {
  Component* host = entry.host.get();
  return host && host->callEpoch_ == entry.epoch ? host : nullptr;
}

bool FrameScheduler::Due(double due, uint64_t notBefore) const {
  return game_.frameCount() >= notBefore && game_.time() >= due;
}

void FrameScheduler::Call(CallEntry& entry) {
  Component* host = entry.host.get();
  const ComponentType* type = host->type();
  const MethodOps<Component>* method = type ? type->FindMethod(entry.method) : nullptr;
  if (!method || !method->call) {
    std::cerr << "scheduled call: " << (type ? type->name : std::string("component"))
              << " has no method '" << entry.method << "' without arguments\n";
    entry.cancelled = true;
    return;
  }
  if (entry.repeating) {
    // Counting from the old due time keeps the rate steady: with an interval of 0.5, a call due at
    // 2.0 but made at 2.1 is next due at 2.5. An interval of 0 or less means once a frame.
    entry.due = entry.interval > 0 ? entry.due + entry.interval : game_.time();
    entry.notBeforeFrame = game_.nextFrame();
  } else {
    entry.cancelled = true;
  }
  method->call(*host);
}

void FrameScheduler::RunDue() {
  // Indices, not iterators: calls and steps may start or schedule more entries.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    CallEntry& c = *calls_[i];
    if (c.cancelled) continue;
    if (!LiveHost(c)) {
      c.cancelled = true;
      continue;
    }
    if (Due(c.due, c.notBeforeFrame)) Call(c);
  }
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.stopped) continue;
    Component* host = LiveHost(r);
    // Unlike a scheduled call, a routine also needs its host's object active here; otherwise it is
    // dropped for good, not paused.
    if (!host || !host->object().activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    if (!Due(r.resumeAt, r.notBeforeFrame)) continue;
    float wait = r.routine.Step();
    if (!r.stopped) Keep(r, wait);
  }
  std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
  std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace rollmaze
