/*
 * Keeps a flag for contact with walls and, whenever a wall arrives or leaves, asks the shared wall
 * rules whether the player has to stop. The rules see the flags of the other three sensors, not
 * this one's.
 */
#include "play/DownCollision.h"

#include "platform/Registry.h"
#include "play/BallContacts.h"
#include "play/LeftCollision.h"
#include "play/PlayerController.h"
#include "play/RightCollision.h"
#include "play/UpCollision.h"
#include "play/WallSensing.h"

namespace rollmaze {

void DownCollision::Describe(Binder<DownCollision>& b) {
  b.Field("left_Coll", &DownCollision::left_Coll)
      .Field("up_Coll", &DownCollision::up_Coll)
      .Field("right_Coll", &DownCollision::right_Coll)
      .Field("pController", &DownCollision::pController);
}

void DownCollision::OnOverlapBegin(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Down = true;
  if (WallArrivalStops(WallFlag(up_Coll), WallFlag(left_Coll), WallFlag(right_Coll)))
    StartPlayerStop(*this, pController);
}

void DownCollision::OnOverlapEnd(Collider2D& other) {
  if (!HasTag(other, "Wall")) return;
  _Down = false;
  // Leaving has its own rule, separate from arrival, over the same three flags in the same order.
  if (WallDepartureStops(WallFlag(up_Coll), WallFlag(left_Coll), WallFlag(right_Coll)))
    StartPlayerStop(*this, pController);
}

}  // namespace rollmaze
