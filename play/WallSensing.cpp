/*
 * Gives the wall sensors' differently named flags one overloaded reader, and starts the player's
 * stop routine on a sensor's behalf. Both accept empty handles: a missing sensor reads as open, a
 * missing controller starts nothing.
 */
#include "play/WallSensing.h"

#include "play/DownCollision.h"
#include "play/LeftCollision.h"
#include "play/PlayerController.h"
#include "play/RightCollision.h"
#include "play/UpCollision.h"

namespace rollmaze {

bool WallFlag(const Handle<LeftCollision>& sensor) { return sensor && sensor->_Left; }
bool WallFlag(const Handle<RightCollision>& sensor) { return sensor && sensor->_Right; }
bool WallFlag(const Handle<UpCollision>& sensor) { return sensor && sensor->_Up; }
bool WallFlag(const Handle<DownCollision>& sensor) { return sensor && sensor->_Down; }

void StartPlayerStop(Component& sensor, const Handle<PlayerController>& controller) {
  if (PlayerController* c = controller.get()) sensor.StartRoutine(c->PlayerStop());
}

}  // namespace rollmaze
