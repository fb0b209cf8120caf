#pragma once
// LeftCollision: the trigger area on the ball's left side. It keeps whether a wall overlaps
// it and stops the ball when the four sensors' flags show the end of a corridor (WallSensing.h).

#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class Collider2D;
class DownCollision;
class PlayerController;
class RightCollision;
class UpCollision;

class LeftCollision : public Component {
 public:
  static void Describe(Binder<LeftCollision>& b);

  // True from a wall's overlap begin to the next overlap end (one flag, not a count of walls).
  bool _Left = false;
  Handle<DownCollision> down_Coll;
  Handle<UpCollision> up_Coll;
  Handle<RightCollision> right_Coll;
  Handle<PlayerController> pController;

  // Only "Wall" contacts count; others are ignored. Missing sensor references read as free sides,
  // a missing controller means no stop.
  void OnOverlapBegin(Collider2D& other) override;
  void OnOverlapEnd(Collider2D& other) override;
};

}  // namespace rollmaze
