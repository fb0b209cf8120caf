/*
 * Tracks whether a wall touches the right sensor, as the mirror image of LeftCollision. Each wall
 * contact first updates the own flag and then passes the other three sensors' flags to the shared
 * wall rules. When these call for a stop, the routine is begun through pController.
 */
#include "play/RightCollision.h"

#include "platform/Registry.h"
#include "play/BallContacts.h"
#include "play/DownCollision.h"
#include "play/LeftCollision.h"
#include "play/PlayerController.h"
#include "play/UpCollision.h"
#include "play/WallSensing.h"

namespace rollmaze {

void RightCollision::Describe(Binder<RightCollision>& b) {
  b.Field("up_Coll", &RightCollision::up_Coll)
      .Field("down_Coll", &RightCollision::down_Coll)
      .Field("left_Coll", &RightCollision::left_Coll)
      .Field("pController", &RightCollision::pController);
}

void RightCollision::OnOverlapBegin(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Right = true;
  // Left is the opposite side here and goes first, followed by up and down, as in
  // WallDepartureStops below.
  if (WallArrivalStops(WallFlag(left_Coll), WallFlag(up_Coll), WallFlag(down_Coll)))
    StartPlayerStop(*this, pController);
}

void RightCollision::OnOverlapEnd(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Right = false;
  if (WallDepartureStops(WallFlag(left_Coll), WallFlag(up_Coll), WallFlag(down_Coll)))
    StartPlayerStop(*this, pController);
}

}  // namespace rollmaze
