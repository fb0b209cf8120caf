/*
 * Keeps _Up in step with walls overlapping this sensor and starts the player's stop routine when
 * the shared rule asks for it. The rule gets the down sensor as the opposite side, left and right
 * as the sides across.
 */
#include "play/UpCollision.h"

#include "platform/Registry.h"
#include "play/BallContacts.h"
#include "play/DownCollision.h"
#include "play/LeftCollision.h"
#include "play/PlayerController.h"
#include "play/RightCollision.h"
#include "play/WallSensing.h"

namespace rollmaze {

void UpCollision::Describe(Binder<UpCollision>& b) {
  b.Field("down_Coll", &UpCollision::down_Coll)
      .Field("left_Coll", &UpCollision::left_Coll)
      .Field("right_Coll", &UpCollision::right_Coll)
      .Field("pController", &UpCollision::pController);
}

void UpCollision::OnOverlapBegin(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Up = true;
  // Down open, left and right walled: a wall arriving here closes a dead end.
  if (WallArrivalStops(WallFlag(down_Coll), WallFlag(left_Coll), WallFlag(right_Coll)))
    StartPlayerStop(*this, pController);
}

void UpCollision::OnOverlapEnd(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Up = false;
  if (WallDepartureStops(WallFlag(down_Coll), WallFlag(left_Coll), WallFlag(right_Coll)))
    StartPlayerStop(*this, pController);
}

}  // namespace rollmaze
