#pragma once
// PhysicsTransformWatch: notices that code moved, turned, scaled or re-parented an object (or any
// of its ancestors) since the physics last looked, without working out world transforms. It keeps
// the local transforms of the chain from the object up to the root.

#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace rollmaze {

class PhysicsTransformWatch {
 public:
  // True when anything in the chain differs from the last Snapshot, or none was taken.
  bool Changed(const SceneObject& object) const {
    size_t i = 0;
    for (const SceneObject* at = &object; at; at = at->parent(), ++i) {
      if (i == chain_.size()) return true;
      const Link& link = chain_[i];
      if (link.object != at || !(link.position == at->localPosition()) ||
          !(link.rotation == at->localRotation()) || !(link.scale == at->localScale()))
        return true;
    }
    return i != chain_.size();
  }

  void Snapshot(const SceneObject& object) {
    chain_.clear();
    for (const SceneObject* at = &object; at; at = at->parent())
      chain_.push_back({at, at->localPosition(), at->localRotation(), at->localScale()});
  }

  // The next Changed() says yes.
  void Reset() { chain_.clear(); }

 private:
  struct Link {
    const SceneObject* object;
    Vec3 position, rotation, scale;
  };
  std::vector<Link> chain_;
};

}  // namespace rollmaze
