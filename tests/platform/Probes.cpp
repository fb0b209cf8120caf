/*
 * Binds the names that scene JSON uses to the probes' fields and methods, and enters the two
 * component types in the global registry. ProbeStep is not registered, as it is read only as an
 * element of ProbeList's steps. Journal lines outlive a test until something clears them.
 */
#include "platform/Probes.h"

#include "platform/Registry.h"

namespace rollmaze {

// The names follow enumerator order, so in a scene 1 and "FAST" mean the same.
ROLLMAZE_ENUM_NAMES(ProbeMode, "SLOW", "FAST");

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Probe::Describe(Binder<Probe>& b) {
  b.Field("label", &Probe::label)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("flag", &Probe::flag)
      .Field("point", &Probe::point)
      .Field("tint", &Probe::tint)
      .Field("other", &Probe::other)
      .Field("otherProbe", &Probe::otherProbe)
      .Field("targets", &Probe::targets)
      .Method("Ping", &Probe::Ping)
      .Method("Take", &Probe::Take);
}

void ProbeStep::Describe(Binder<ProbeStep>& b) {
  b.Field("wait", &ProbeStep::wait).Field("mode", &ProbeStep::mode).Field("values", &ProbeStep::values);
}

void ProbeList::Describe(Binder<ProbeList>& b) { b.Field("steps", &ProbeList::steps).Field("mode", &ProbeList::mode); }

void RegisterProbes() {
  static bool done = [] {
    Registry::Global().Register<Probe>("Probe");
    Registry::Global().Register<ProbeList>("ProbeList");
    return true;
  }();
  (void)done;
}

}  // namespace rollmaze
