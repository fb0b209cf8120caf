#pragma once
// PhysicsTransformWatch: notices that code moved, turned, scaled or re-parented an object (or any
// of its ancestors) since the physics last looked, without working out world transforms. It keeps
// the parts of the local transforms that 2D physics depends on (x, y, z rotation, x and y scale)
// for the chain from the object up to the root, inline for the usual depths: every collider is
// checked at every step. Values are compared only for links whose transform was written since.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace rollmaze {

class PhysicsTransformWatch {
 public:
  // True when anything in the chain differs, bit for bit, from the last Snapshot, or none was taken.
  bool Changed(const SceneObject& object) const {
    const SceneObject* at = &object;
    for (size_t i = 0; i < size_; ++i, at = at->parent()) {
      const Link& link = LinkAt(i);
      if (at != link.object) return true;
      if (at->transformVersion() == link.version) continue;
      float now[kValues];
      Read(*at, now);
      if (std::memcmp(link.values, now, sizeof now) != 0) return true;
    }
    return at != nullptr;
  }

  void Snapshot(const SceneObject& object) {
    size_ = 0;
    more_.clear();
    for (const SceneObject* at = &object; at; at = at->parent(), ++size_) {
      Link& link = size_ < kInline ? inline_[size_] : more_.emplace_back();
      link.object = at;
      link.version = at->transformVersion();
      Read(*at, link.values);
    }
  }

 private:
  static constexpr size_t kValues = 5;
  static constexpr size_t kInline = 5;
  struct Link {
    const SceneObject* object = nullptr;
    uint64_t version = 0;
    float values[kValues] = {};
  };
  static void Read(const SceneObject& o, float* out) {
    Vec3 p = o.localPosition(), r = o.localRotation(), s = o.localScale();
    out[0] = p.x;
    out[1] = p.y;
    out[2] = r.z;
    out[3] = s.x;
    out[4] = s.y;
  }
  const Link& LinkAt(size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }

  size_t size_ = 0;  // 0: no snapshot yet
  Link inline_[kInline];
  std::vector<Link> more_;
};

}  // namespace rollmaze
