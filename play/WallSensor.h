#pragma once
// WallSensor: a trigger area on one side of the ball. It keeps whether a wall overlaps it and
// stops the ball when the four sensors' flags show that the ball ran into the closed end of a
// corridor, or out of one. One class serves the four sides; the scenes name it by side
// ("LeftCollision", "RightCollision", "UpCollision", "DownCollision"), and the name it was made
// under gives its side.

#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class Collider2D;
class PlayerController;
class Registry;

enum class WallSide { Left, Right, Up, Down };

class WallSensor : public Component {
 public:
  explicit WallSensor(WallSide side) : side_(side) {}
  static void Describe(Binder<WallSensor>& b);
  // Registers the sensor under its four side names.
  static void RegisterSides(Registry& registry);
  // The component name of a side's sensor, "LeftCollision" to "DownCollision".
  static std::string_view TypeNameOf(WallSide side);

  WallSide side() const { return side_; }

  // True from a wall's overlap begin to the next overlap end (one flag, not a count of walls).
  bool touching = false;
  // The other three sensors, each field naming the side it must hold; the own side's stays empty.
  Handle<WallSensor> left_Coll;
  Handle<WallSensor> right_Coll;
  Handle<WallSensor> up_Coll;
  Handle<WallSensor> down_Coll;
  Handle<PlayerController> pController;

  // Only "Wall" contacts count; others are ignored. Missing sensor references read as free sides,
  // a missing controller means no stop.
  void OnOverlapBegin(Collider2D& other) override;
  void OnOverlapEnd(Collider2D& other) override;
  // A reference to the own side, or to a sensor of another side than its field's.
  LoadProblem CheckLoaded() const override;

 private:
  // The reference field that holds the sensor of `side`.
  const Handle<WallSensor>& SensorAt(WallSide side) const;
  void OnWallChange(Collider2D& other, bool arrived);

  WallSide side_;
};

// What is wrong with `field` (a sensor reference of `owner`'s type) holding `sensor` where a
// sensor of `expected` belongs: the problem, or an empty one when it is empty or of that side.
Component::LoadProblem SensorSideProblem(const Component& owner, std::string_view field,
                                         const Handle<WallSensor>& sensor, WallSide expected);

}  // namespace rollmaze
