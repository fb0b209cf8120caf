#pragma once
// BallFeedback: on the ball. Marks the moments that matter where the player looks: an enemy's
// touch flashes the ball's look red and faint by turns and shakes it (the look is the child
// carrying its sprite, so neither the body nor the camera moves) and plays the fail sound at once; a wall that stops a moving ball plays a
// short bump, louder with speed and never more often than kBumpGap allows. With the sound switch
// on, the touch and a hard bump also vibrate the device, where it can.

#include <optional>

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;

class BallFeedback : public Component {
 public:
  static void Describe(Binder<BallFeedback>& b);

  // Seconds of scaled time between two bumps at the least.
  static constexpr float kBumpGap = 0.25f;
  // Still for longer than a physics step: the ball has stopped, not just missed a step.
  static constexpr float kStoppedAfter = 0.03f;
  // Milliseconds of vibration at an enemy's touch and at a bump of at least kHardBump loudness.
  static constexpr int kTouchVibration = 80;
  static constexpr int kBumpVibration = 30;
  static constexpr float kHardBump = 0.5f;

  Handle<SceneObject> look;  // flashed and shaken
  Color flashColor{1, 0.23f, 0.19f, 1};
  float shakeDistance = 0.12f;  // the ball's own units (its scale applies)
  float touchSeconds = 0.6f;  // how long the flash and shake last
  // A wall this close ahead (from the ball's centre, in the ball's own units) stopped it.
  float wallReach = 0.5f;
  float minBumpSpeed = 1.0f;  // world units a second; slower stops are silent
  float loudSpeed = 8.0f;  // at this speed or more the bump plays at full volume

  // An enemy touched the ball: the fail sound now, the flash and shake over touchSeconds. Without
  // a look only the sound plays; a second touch restarts the flash.
  void Touched();
  // Watches the ball's travel for a wall stop. Quiet while the level is paused or decided.
  void OnFrame() override;

  // The bump's loudness (0..1) for a ball stopped from `speed`; 0 below minBumpSpeed.
  float BumpLoudness(float speed) const;

 private:
  static DeferredRoutine Flash(Handle<BallFeedback> self);
  void Vibrate(int milliseconds);
  void CheckBump(float speed);

  std::optional<Vec2> last_;
  Vec2 heading_{};  // the last motion's direction
  float movingSpeed_ = 0;  // the last motion's speed
  float lastSpeed_ = 0;  // the speed of the last frame that moved
  float stillFor_ = 0;
  double lastBump_ = -1e9;
  Color lookColor_ = Color::White();  // the look's own colour and place, put back after a flash
  Vec3 lookRest_{};
  bool flashing_ = false;
};

}  // namespace rollmaze
