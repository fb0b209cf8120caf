#pragma once
// The rule the four wall sensors share: when a wall's arrival or departure at one side of the ball
// means the ball has reached the closed end of a corridor, or left one, the ball is stopped.

#include "platform/Handle.h"

namespace rollmaze {

class Component;
class DownCollision;
class LeftCollision;
class PlayerController;
class RightCollision;
class UpCollision;

// A wall arrived at a sensor: stop when the opposite side is open and both sides across are
// closed.
inline bool WallArrivalStops(bool opposite, bool acrossA, bool acrossB) {
  return !opposite && acrossA && acrossB;
}

// A wall left a sensor: stop when the opposite side is closed and both sides across are open.
inline bool WallDepartureStops(bool opposite, bool acrossA, bool acrossB) {
  return opposite && !acrossA && !acrossB;
}

// A sensor's wall flag; a sensor that is not there touches no wall.
bool WallFlag(const Handle<LeftCollision>& sensor);
bool WallFlag(const Handle<RightCollision>& sensor);
bool WallFlag(const Handle<UpCollision>& sensor);
bool WallFlag(const Handle<DownCollision>& sensor);

// Starts a new stop routine of `controller` hosted by `sensor`; nothing without a controller.
void StartPlayerStop(Component& sensor, const Handle<PlayerController>& controller);

}  // namespace rollmaze
