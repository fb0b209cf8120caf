/*
 * Pairs component classes with text names in the one registry that Registry::Global() returns, so
 * that a component can be looked up by name instead of by C++ type. The class is the template
 * argument and the name a plain string, spelled the same in every pair here. No call uses the
 * result of another, and the function keeps no state of its own.
 */
#include "play/PlayComponents.h"

#include "platform/Registry.h"
#include "play/PlayerController.h"
#include "play/LeftCollision.h"
#include "play/RightCollision.h"
#include "play/UpCollision.h"
#include "play/DownCollision.h"
#include "play/DragPlayer.h"
#include "play/FingerDragPlayer.h"
#include "play/PlayerMovement.h"
#include "play/CoinManager.h"
#include "play/LevelBuilder.h"
#include "play/LevelManager.h"
#include "play/LevelSelection.h"
#include "play/LevelStyle.h"
#include "play/SoundManager.h"
#include "play/TimeCounter.h"
#include "play/BallRoll.h"
#include "play/BallFeedback.h"

namespace rollmaze {

void RegisterPlayComponents() {
  // The compiler does not tie the string to the class: renaming a class leaves its registered name
  // as it was. A new component needs its include above as well as a line here.
  Registry::Global().Register<PlayerController>("PlayerController");
  Registry::Global().Register<LeftCollision>("LeftCollision");
  Registry::Global().Register<RightCollision>("RightCollision");
  Registry::Global().Register<UpCollision>("UpCollision");
  Registry::Global().Register<DownCollision>("DownCollision");
  Registry::Global().Register<DragPlayer>("DragPlayer");
  Registry::Global().Register<FingerDragPlayer>("FingerDragPlayer");
  Registry::Global().Register<PlayerMovement>("PlayerMovement");
  Registry::Global().Register<LevelSelection>("LevelSelection");
  Registry::Global().Register<LevelManager>("LevelManager");
  Registry::Global().Register<LevelBuilder>("LevelBuilder");
  Registry::Global().Register<LevelStyle>("LevelStyle");
  Registry::Global().Register<CoinManager>("CoinManager");
  Registry::Global().Register<SoundManager>("SoundManager");
  Registry::Global().Register<TimeCounter>("TimeCounter");
  Registry::Global().Register<BallRoll>("BallRoll");
  Registry::Global().Register<BallFeedback>("BallFeedback");
}

}  // namespace rollmaze
