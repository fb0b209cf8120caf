#pragma once
// PlayerController: the ball's reaction to the finish and to enemies, and the stop routine the
// wall sensors start to halt the ball at the end of a corridor.

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;
class WallSensor;

class PlayerController : public Component {
 public:
  static void Describe(Binder<PlayerController>& b);

  // The finish's "RatePanel" value at which this component opens the rating prompt.
  static constexpr int32_t kRatingThreshold = 4;

  Handle<SceneObject> player;  // the ball whose body the stop routine halts
  Handle<SceneObject> sp;
  float speed = 0;  // used by PlayerMoving
  float cornerSpeed = 0;
  float playerStopTime = 0;
  // The ball's sensors, each field naming the side it must hold.
  Handle<WallSensor> d_collision;
  Handle<WallSensor> u_collision;
  Handle<WallSensor> l_collision;
  Handle<WallSensor> r_collision;
  bool isPlayerMoving = false;
  // Movement requests consumed by PlayerMoving.
  bool alongPositive_X = false;
  bool alongPositive_Y = false;
  bool alongNegative_X = false;
  bool alongNegative_Y = false;

  void OnBegin() override;
  // A sensor reference holding a sensor of another side than its field's.
  LoadProblem CheckLoaded() const override;
  // Finish: rating prompt or win; enemy: fail. Other tags, walls included, are ignored.
  void OnOverlapBegin(Collider2D& other) override;

  // A new stop routine, not started: on the next frame it sets the velocity of player's body to
  // zero. It holds the ball by handle, so it does nothing if the ball or its body is gone by then.
  DeferredRoutine PlayerStop();
  // Consumes the first movement request (-x, -y, +x, +y) and sets player's velocity to `speed`
  // along it. Does nothing without a request, or without a ball body.
  void PlayerMoving();
};

}  // namespace rollmaze
