#pragma once
// EnemyAI: steers one enemy through the corridors from its sensor's four wall flags.
//
// The enemy's body always moves along one axis at `speed`. Every frame two rules act: the
// dead-end rule sends the enemy at once towards the one open side when three sides are walled;
// the corner rule, a routine started anew every frame, schedules a turn across the motion when
// exactly two adjacent sides are walled and the enemy moves towards one of them, and makes it
// `waitForEnemyMove` seconds later without looking again. There is no randomness.
//
// Missing content: without an `Enemy` that has a PhysicsBody2D, or without a `raycast` sensor,
// the enemy is not steered at all; a sensor object without a BoxCollider2D is not switched. Each
// of these is logged once.

#include <optional>

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class PhysicsBody2D;
class RaycastCollisions;

class EnemyAI : public Component {
 public:
  Handle<SceneObject> Enemy;
  float speed = 0;
  Handle<RaycastCollisions> raycast;
  float waitForEnemyMove = 0;
  float enable_DisableRaycast = 0;
  Handle<SceneObject> _Up;
  Handle<SceneObject> _Down;
  Handle<SceneObject> _Left;
  Handle<SceneObject> _Right;

  static void Describe(Binder<EnemyAI>& b);

  // Starts the enemy moving down.
  void OnBegin() override;
  // The dead-end rule, then a new corner routine.
  void OnFrame() override;

  // The corner rule: decides at once, turns after `waitForEnemyMove` seconds (next frame at the
  // earliest); ends at once when no corner case holds.
  DeferredRoutine CornersHandle();
  // Leaves a three-way opening: down when moving left with a wall left and none below (switching
  // the right sensor on for a while), left when moving up with a wall right only.
  DeferredRoutine ThreeWaysOpenForMove();
  // Each switches its sensor object's box collider on, and off again `enable_DisableRaycast`
  // seconds later.
  DeferredRoutine EnableDisable_Up();
  DeferredRoutine EnableDisable_Down();
  DeferredRoutine EnableDisable_Left();
  DeferredRoutine EnableDisable_Right();

 private:
  struct Walls {
    bool up, down, left, right;
  };
  void ThreeWayClose();
  // The body to steer and the sensor's flags; nullopt (logged once) when either is missing.
  PhysicsBody2D* Body();
  std::optional<Walls> SensedWalls();
  // A velocity change of a rule or routine: (0, 0) first, then the new value.
  void Redirect(Vec2 velocity);
  DeferredRoutine EnableDisable(Handle<SceneObject> sensor);
  void SwitchSensor(const Handle<SceneObject>& sensor, bool on);
  void ReportOnce(bool& reported, const char* what);

  Handle<SceneObject> bodyOwner_;
  Handle<PhysicsBody2D> body_;
  bool reportedBody_ = false;
  bool reportedSensor_ = false;
  bool reportedSwitch_ = false;
};

}  // namespace rollmaze
