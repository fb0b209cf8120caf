#pragma once
// FrameScheduler: the routines and scheduled calls of the running game, stepped once a frame.
// Everything is counted in scaled time; nothing started or scheduled in a frame runs again before
// the next frame. Entries belong to a host component and are dropped when it stops or dies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"

namespace rollmaze {

class Game;

class FrameScheduler {
 public:
  explicit FrameScheduler(Game& game) : game_(game) {}

  // Runs the routine's first step now; keeps it if it is not done.
  void Start(Component& host, DeferredRoutine routine);
  // Both take constant time, so that a scene full of routines leaves in linear time.
  void StopRoutines(Component& host);
  void Schedule(Component& host, std::string_view method, float delay, float interval, bool repeating);
  void CancelScheduled(Component& host);
  // Calls the scheduled methods that are due, then steps the routines whose wait is over.
  void RunDue();

 private:
  struct RoutineEntry {
    Handle<Component> host;
    DeferredRoutine routine;
    double resumeAt;
    uint64_t notBeforeFrame;
    uint32_t epoch;  // the host's routineEpoch_ at the start; stopped once the host's moves on
    bool stopped = false;
  };
  struct CallEntry {
    Handle<Component> host;
    std::string method;
    double due;
    float interval;
    bool repeating;
    uint64_t notBeforeFrame;
    uint32_t epoch;  // the host's callEpoch_ when scheduled
    bool cancelled = false;
  };
  bool Due(double due, uint64_t notBefore) const;
  // The entry's host, or nullptr when it is gone or has stopped (cancelled) since.
  static Component* LiveHost(const RoutineEntry& entry);
  static Component* LiveHost(const CallEntry& entry);
  void Call(CallEntry& entry);
  void Keep(RoutineEntry& entry, float wait);

  Game& game_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<CallEntry>> calls_;
};

}  // namespace rollmaze
