/*
 * Tracks whether a wall touches the left sensor and, after each change, asks the shared wall rules
 * whether the ball must stop. The own flag is updated first, then the flags of the other three
 * sensors decide. The stop itself runs as a routine begun through pController.
 */
#include "play/LeftCollision.h"

#include "platform/Registry.h"
#include "play/BallContacts.h"
#include "play/DownCollision.h"
#include "play/PlayerController.h"
#include "play/RightCollision.h"
#include "play/UpCollision.h"
#include "play/WallSensing.h"

namespace rollmaze {

void LeftCollision::Describe(Binder<LeftCollision>& b) {
  b.Field("down_Coll", &LeftCollision::down_Coll)
      .Field("up_Coll", &LeftCollision::up_Coll)
      .Field("right_Coll", &LeftCollision::right_Coll)
      .Field("pController", &LeftCollision::pController);
}

void LeftCollision::OnOverlapBegin(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Left = true;
  // The opposite side goes first, then up and down; WallDepartureStops below takes the same order.
  if (WallArrivalStops(WallFlag(right_Coll), WallFlag(up_Coll), WallFlag(down_Coll)))
    StartPlayerStop(*this, pController);
}

void LeftCollision::OnOverlapEnd(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Left = false;
  if (WallDepartureStops(WallFlag(right_Coll), WallFlag(up_Coll), WallFlag(down_Coll)))
    StartPlayerStop(*this, pController);
}

}  // namespace rollmaze
