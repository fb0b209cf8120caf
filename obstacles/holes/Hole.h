#pragma once
// Hole: a floor cell with a hole in it, built from a level file's "holes". It acts in every mode;
// enemies pass over it.
//
// The ball whose centre comes within kFallRadius cells of the hole's centre (its travel since the
// last frame counts, so a fast ball cannot skip it; the cell beside a hole is safe) falls in: its
// steering lets go (a finger has to lift and touch again), it is held on the hole's centre and its
// look shrinks away for kSinkSeconds while the hole's sound plays. Then, in the classic mode, the
// level restarts as the Restart button does (a reload: no fail, no panel); in the timed and enemy
// modes the ball is put back on the level's start, stopped, and steers again (the countdown runs
// on, coins taken stay taken).
//
// While the level is paused nothing falls and a sink waits; once the level is decided (won or
// failed) nothing falls and a sink under way ends where it is, the look put back.

#include <optional>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "play/BallTravel.h"

namespace rollmaze {

template <class T>
class Binder;
class DragPlayer;
class SceneObject;

class Hole : public Component {
 public:
  static void Describe(Binder<Hole>& b);

  // Cells from the hole's centre within which the ball's centre falls in.
  static constexpr float kFallRadius = 0.3f;
  // Scaled seconds the ball sinks before it is put back or the level restarts.
  static constexpr float kSinkSeconds = 0.4f;
  // The look's scale at the sink's end, of its own.
  static constexpr float kSunkScale = 0.15f;

  SoundRef sound;  // played as the ball falls in

  // Finds the ball and the level's start marker (the hole's level is its group's parent).
  void OnBegin() override;
  void OnFrame() override;
  bool sinking() const { return sinkLeft_ > 0; }

 private:
  void Fall(DragPlayer& ball);
  void Sink(DragPlayer& ball);
  void Surface(DragPlayer& ball);
  SceneObject* Look(DragPlayer& ball) const;

  Handle<DragPlayer> ball_;
  Handle<SceneObject> start_;
  BallTravel travel_;
  float sinkLeft_ = 0;
  Vec3 lookScale_{1, 1, 1};
};

}  // namespace rollmaze
