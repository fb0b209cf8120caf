#pragma once
// UiAnimator: the UI animation package's handle on one UI element.
//
// An element has a rest position (where the scene puts it) and an out position, `distance` canvas
// units away towards `from`. MoveIn slides it from where it is to rest (activating it first);
// MoveOut slides it to the out position. Scope SelfAndChildren does the same for every animator
// under the element. ResetUiAnimations(root) stops the animators under root and puts them at
// their out position, so that the next MoveIn plays in full. Tweens run in unscaled time, so
// panels animate while the game is paused.
// While UiAnimator::automaticAnimations is on, an element moves in by itself whenever it becomes
// active; screens that drive their elements themselves switch it off.

#include <vector>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;

enum class AnimationScope { Self, SelfAndChildren };
enum class UiMoveFrom { Left, Right, Top, Bottom, Scale };
ROLLMAZE_ENUM_NAMES(UiMoveFrom, "Left", "Right", "Top", "Bottom", "Scale");
ROLLMAZE_ENUM_NAMES(AnimationScope, "Self", "SelfAndChildren");

class UiAnimator : public Component {
 public:
  static void Describe(Binder<UiAnimator>& b);

  // The package's global automatic-animation setting; on at start.
  static inline bool automaticAnimations = true;

  UiMoveFrom from = UiMoveFrom::Bottom;
  float distance = 1400;  // canvas units
  float duration = 0.35f;  // seconds of unscaled time
  float delay = 0;

  void MoveIn(AnimationScope scope);
  void MoveOut(AnimationScope scope);
  // 0 at the out position, 1 at rest.
  float shown() const { return shown_; }
  // How far the element stands from its rest position now (local units; none before any move).
  Vec3 offRest() const;
  bool moving() const { return moving_; }
  // Moving out, or at rest out of sight: what it holds is not on show for keys to reach.
  bool leaving() const { return target_ == 0 || (!moving_ && shown_ == 0); }

  // Advances the tween by `seconds` of unscaled time (the frame's UI animation phase).
  void Advance(float seconds);
  // Stops and puts the element at its out position.
  void ResetToOut();

 protected:
  void OnCreate() override;
  void OnStateChanged() override;

 private:
  // The rest position is where the scene put the element, taken before any animation moves it.
  void CaptureRest();
  void StartMove(float target);
  void Apply();

  Vec3 rest_{};
  Vec3 restScale_{1, 1, 1};
  bool hasRest_ = false;
  float shown_ = 1;
  float startShown_ = 1;
  float target_ = 1;
  float elapsed_ = 0;
  bool moving_ = false;
};

// Stops the animators of root and everything below it and puts them at their out position.
// A null root does nothing.
void ResetUiAnimations(SceneObject* root);
void ResetUiAnimations(const Handle<UiAnimator>& root);

// The frame's list of moving animators.
class UiAnimationSystem {
 public:
  void Track(UiAnimator& animator);
  void Advance(float unscaledSeconds);

 private:
  std::vector<Handle<UiAnimator>> moving_;
};

}  // namespace rollmaze
