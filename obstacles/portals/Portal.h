#pragma once
// Portal: one end of a pair of portals, built from a level file's "portals" ("Portal0A" at the
// entry's `from`, "Portal0B" at its `to`). It acts in every mode; enemies pass over it.
//
// The ball whose centre comes within kJumpRadius cells of this end's centre (its travel since the
// last frame counts) comes out on the partner's centre keeping its velocity: keys roll it on in
// its direction, and a finger holding it steers on from the new place (DragPlayer::JumpTo). The
// partner then stays silent until the ball's centre has left its cell (more than half a cell off
// its centre along either axis), so the ball is not sent straight back. The sound plays at each
// jump; the swirl turns at kTurnSpeed.
//
// While the level is paused or once it is decided nothing jumps and the swirl stands still; a ball
// sinking in a hole does not jump.

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "play/BallTravel.h"

namespace rollmaze {

template <class T>
class Binder;
class DragPlayer;

class Portal : public Component {
 public:
  static void Describe(Binder<Portal>& b);

  // Cells from the portal's centre within which the ball's centre is taken through.
  static constexpr float kJumpRadius = 0.3f;
  // Degrees a second the swirl turns (clockwise).
  static constexpr float kTurnSpeed = 120;

  Handle<Portal> partner;  // the other end
  SoundRef sound;          // played at each jump

  void OnBegin() override;
  void OnFrame() override;
  // Silent: the ball came out here and has not left the cell yet.
  bool silent() const { return silent_; }

 private:
  void Send(DragPlayer& ball, Portal& to);

  Handle<DragPlayer> ball_;
  BallTravel travel_;
  bool silent_ = false;
};

}  // namespace rollmaze
