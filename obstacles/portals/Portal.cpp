/*
 * Turns the swirl and sends the ball to the partner portal. The two ends work together through
 * silent_: Send sets it on the partner, and the partner's own OnFrame clears it.
 */
#include "obstacles/portals/Portal.h"

#include <cmath>

#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/DragPlayer.h"
#include "play/SoundManager.h"
#include "screens/UI.h"

namespace rollmaze {

void Portal::Describe(Binder<Portal>& b) { b.Field("partner", &Portal::partner).Field("sound", &Portal::sound); }

void Portal::OnBegin() { ball_ = Handle<DragPlayer>(BallTravel::FindBall(game())); }

void Portal::OnFrame() {
  if (UI::LevelPaused() || UI::LevelDecided()) return;
  Vec3 turn = object().localRotation();
  turn.z = std::fmod(turn.z - kTurnSpeed * game().deltaTime(), 360.0f);
  object().SetLocalRotation(turn);
  DragPlayer* ball = ball_.get();
  Portal* to = partner.get();
  if (!ball || !to) return;
  if (!ball->isActiveAndEnabled()) {
    travel_.Forget();
    return;
  }
  const float cell = std::fabs(object().lossyScale().x);
  const Vec2 centre = object().position().xy();
  // Called even while silent, so the ball's travel goes on being followed.
  const bool reached = travel_.Passed(*ball, centre, kJumpRadius * cell);
  if (silent_) {
    const Vec2 off = ball->object().position().xy() - centre;
    // With a cell of 1, a ball at (0.4, 0.4) keeps the portal silent and one at (0.6, 0) ends it.
    // The return below puts off a jump until a later frame.
    if (std::fabs(off.x) > cell / 2 || std::fabs(off.y) > cell / 2) silent_ = false;
    return;
  }
  if (reached) Send(*ball, *to);
}

void Portal::Send(DragPlayer& ball, Portal& to) {
  // Set before the ball arrives, so the partner cannot send it back whichever end runs first.
  to.silent_ = true;
  ball.JumpTo(to.object().position().xy());
  if (SoundManager* sounds = SoundManager::s_instance.get()) sounds->EffectSound(sound);
}

}  // namespace rollmaze
