/*
 * Serves as the sensor for any of the ball's four sides, with side_ telling which one an instance
 * is. When a wall arrives or leaves, the sensor updates its own touching flag, reads the flags of
 * the other three through its handles, and starts the controller's stop routine if the combination
 * calls for it. The sensors thus depend on each other's flags being current. CheckLoaded verifies
 * that each handle refers to a sensor of the side its field stands for.
 */
#include "play/WallSensor.h"

#include <string>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/BallContacts.h"
#include "play/PlayerController.h"

namespace rollmaze {
namespace {

constexpr WallSide kSides[] = {WallSide::Left, WallSide::Right, WallSide::Up, WallSide::Down};

// Indexed by the numeric value of a WallSide in CheckLoaded, so the order here has to follow the
// enum's.
constexpr std::string_view kFields[] = {"left_Coll", "right_Coll", "up_Coll", "down_Coll"};

WallSide Opposite(WallSide side) {
  switch (side) {
    case WallSide::Left: return WallSide::Right;
    case WallSide::Right: return WallSide::Left;
    case WallSide::Up: return WallSide::Down;
    case WallSide::Down: return WallSide::Up;
  }
  return WallSide::Left;
}

bool Horizontal(WallSide side) { return side == WallSide::Left || side == WallSide::Right; }

// A sensor that is not there touches no wall.
bool WallFlag(const Handle<WallSensor>& sensor) { return sensor && sensor->touching; }

// A wall arrived: stop when the opposite side is open and both sides across are closed (the
// closed end of a corridor). A wall left: stop when the opposite side is closed and both sides
// across are open.
bool Stops(bool arrived, bool opposite, bool acrossA, bool acrossB) {
  // For a ball rolling left between walls above and below, the left sensor's arrival stops it if
  // the right side is open; with the upper side open too, it rolls on. If the left wall leaves
  // while the right side is closed, the ball stops only when both up and down are open.
  return arrived ? !opposite && acrossA && acrossB : opposite && !acrossA && !acrossB;
}

}  // namespace

void WallSensor::Describe(Binder<WallSensor>& b) {
  b.Field("left_Coll", &WallSensor::left_Coll)
      .Field("right_Coll", &WallSensor::right_Coll)
      .Field("up_Coll", &WallSensor::up_Coll)
      .Field("down_Coll", &WallSensor::down_Coll)
      .Field("pController", &WallSensor::pController);
}

void WallSensor::RegisterSides(Registry& registry) {
  // One class is registered under four names. The lambda captures side by value, so each factory
  // keeps its own side after the loop has moved on.
  for (WallSide side : kSides)
    registry.Register<WallSensor>(std::string(TypeNameOf(side)),
                                  [side] { return std::make_unique<WallSensor>(side); });
}

std::string_view WallSensor::TypeNameOf(WallSide side) {
  switch (side) {
    case WallSide::Left: return "LeftCollision";
    case WallSide::Right: return "RightCollision";
    case WallSide::Up: return "UpCollision";
    case WallSide::Down: return "DownCollision";
  }
  return "LeftCollision";
}

const Handle<WallSensor>& WallSensor::SensorAt(WallSide side) const {
  switch (side) {
    case WallSide::Left: return left_Coll;
    case WallSide::Right: return right_Coll;
    case WallSide::Up: return up_Coll;
    case WallSide::Down: return down_Coll;
  }
  return left_Coll;
}

void WallSensor::OnOverlapBegin(Collider2D& other) { OnWallChange(other, true); }

void WallSensor::OnOverlapEnd(Collider2D& other) { OnWallChange(other, false); }

// The flag is stored before the stop test and whether or not the ball stops, since the other
// sensors read it on their own changes. The test itself uses just the other three sides: for the
// left sensor that is right as the opposite, and up and down across.
void WallSensor::OnWallChange(Collider2D& other, bool arrived) {
  if (!HasTag(other, "Wall")) return;
  touching = arrived;
  const WallSide across = Horizontal(side_) ? WallSide::Up : WallSide::Left;
  if (!Stops(arrived, WallFlag(SensorAt(Opposite(side_))), WallFlag(SensorAt(across)),
             WallFlag(SensorAt(Opposite(across)))))
    return;
  // The routine is hosted here; without a controller there is nothing to stop.
  if (PlayerController* c = pController.get()) StartRoutine(c->PlayerStop());
}

Component::LoadProblem WallSensor::CheckLoaded() const {
  for (WallSide side : kSides) {
    const std::string_view field = kFields[static_cast<int>(side)];
    if (side == side_) {
      // A sensor's field for its own side has to stay empty; OnWallChange never looks it up.
      if (SensorAt(side))
        return {std::string(typeName()) + "." + std::string(field), "a sensor does not refer to its own side"};
      continue;
    }
    LoadProblem problem = SensorSideProblem(*this, field, SensorAt(side), side);
    if (!problem.what.empty()) return problem;
  }
  return {};
}

// Shared by the sensors and PlayerController. A missing sensor is no problem here, so an unset
// reference loads and later counts as touching no wall. A mismatch names the owner's field, the
// path of the sensor found there and both type names, so the wrong reference can be located from
// the message alone.
Component::LoadProblem SensorSideProblem(const Component& owner, std::string_view field,
                                         const Handle<WallSensor>& sensor, WallSide expected) {
  const WallSensor* s = sensor.get();
  if (!s || s->side() == expected) return {};
  return {std::string(owner.typeName()) + "." + std::string(field),
          "the sensor at '" + s->object().path() + "' is " + std::string(s->typeName()) + ", not " +
              std::string(WallSensor::TypeNameOf(expected))};
}

}  // namespace rollmaze
