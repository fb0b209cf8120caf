#pragma once
// DemoBall: the ball of the demo scene. A finger held on the world pulls the ball toward it; the
// "Kick" button throws it up at a random angle, counts the kicks on a label and logs "Kick VX VY";
// rolling over a coin (a trigger tagged "Coin") hides it and logs "Coin"; reaching the finish (a
// trigger tagged "Finish") shows the `done` object and logs "Finish". The development view draws
// the pull as a line from the ball to the finger.

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class TextLabel;

class DemoBall : public Component {
 public:
  static void Describe(Binder<DemoBall>& b);

  Handle<TextLabel> counter;  // shows the number of kicks; may be empty
  Handle<SceneObject> done;   // shown at the finish; may be empty
  float pull = 4;             // velocity per world unit between the ball and the finger

  void Kick();
  void OnFrame() override;
  void OnOverlapBegin(Collider2D& other) override;
  void OnDebugDraw() override;

 private:
  // Where a finger on the world (not on a button) pulls the ball this frame.
  std::optional<Vec2> PullTarget() const;

  int32_t kicks_ = 0;
};

// Registers the demo's components with the scene loader; safe to call more than once.
void RegisterDemoComponents();

}  // namespace rollmaze
