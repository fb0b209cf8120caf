#pragma once
// Test components that record what the platform does to them.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace rollmaze {

template <class T>
class Binder;

// One shared journal, so tests can check the order across components.
std::vector<std::string>& Journal();

class Probe : public Component {
 public:
  static void Describe(Binder<Probe>& b);

  std::string label = "probe";
  int32_t count = 0;
  float speed = 1;
  bool flag = false;
  Vec3 point{};
  Color tint{};
  Handle<SceneObject> other;
  Handle<Probe> otherProbe;
  std::vector<Handle<SceneObject>> targets;

  void OnCreate() override { Journal().push_back(label + ".create"); }
  void OnBegin() override { Journal().push_back(label + ".begin"); }
  void OnFrame() override { ++frames; }
  void Ping() { Journal().push_back(label + ".ping"); }
  void Take(SceneObject& from) { Journal().push_back(label + ".take " + from.name()); }

  int frames = 0;
};

enum class ProbeMode { SLOW, FAST };

struct ProbeStep {
  static void Describe(Binder<ProbeStep>& b);
  float wait = 0;
  ProbeMode mode = ProbeMode::SLOW;
  std::vector<int32_t> values;
};

class ProbeList : public Component {
 public:
  static void Describe(Binder<ProbeList>& b);
  std::vector<ProbeStep> steps;
  ProbeMode mode = ProbeMode::SLOW;
};

// Registers the probes once.
void RegisterProbes();

}  // namespace rollmaze
