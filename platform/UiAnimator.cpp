/*
 * Slides or scales UI elements by one number, shown_, running from 0 (out) to 1 (rest). StartMove
 * sets a target and registers the animator with the game's UiAnimationSystem, whose Advance steps
 * it each frame until it stops moving. Apply turns shown_ into a local position or scale measured
 * from the captured rest.
 */
#include "platform/UiAnimator.h"

#include <algorithm>

#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace rollmaze {
namespace {

float EaseOutCubic(float t) {
  float u = 1 - t;
  return 1 - u * u * u;
}

Vec3 OutOffset(UiMoveFrom from, float distance) {
  switch (from) {
    case UiMoveFrom::Left: return {-distance, 0, 0};
    case UiMoveFrom::Right: return {distance, 0, 0};
    case UiMoveFrom::Top: return {0, distance, 0};
    case UiMoveFrom::Bottom: return {0, -distance, 0};
    case UiMoveFrom::Scale: return {};
  }
  return {};
}

template <class F>
void ForAnimators(SceneObject& root, bool withChildren, F&& f) {
  for (const auto& c : root.components())
    if (auto* a = dynamic_cast<UiAnimator*>(c.get())) f(*a);
  if (!withChildren) return;
  for (const auto& child : root.children()) ForAnimators(*child, true, f);
}

}  // namespace

void UiAnimator::Describe(Binder<UiAnimator>& b) {
  b.Field("from", &UiAnimator::from)
      .Field("distance", &UiAnimator::distance)
      .Field("duration", &UiAnimator::duration)
      .Field("delay", &UiAnimator::delay);
}

void UiAnimator::OnCreate() { CaptureRest(); }

Vec3 UiAnimator::offRest() const { return hasRest_ ? object().localPosition() - rest_ : Vec3{}; }

void UiAnimator::CaptureRest() {
  // Only the first capture counts: a later one could take a mid-slide position for the rest.
  if (hasRest_) return;
  rest_ = object().localPosition();
  restScale_ = object().localScale();
  hasRest_ = true;
}

void UiAnimator::OnStateChanged() {
  if (!isActiveAndEnabled() || !automaticAnimations) return;
  CaptureRest();
  // Starting from out makes the entrance play in full; StartMove alone would continue from the
  // current shown_.
  ResetToOut();
  StartMove(1);
}

void UiAnimator::MoveIn(AnimationScope scope) {
  object().SetActive(true);
  ForAnimators(object(), scope == AnimationScope::SelfAndChildren, [](UiAnimator& a) { a.StartMove(1); });
}

void UiAnimator::MoveOut(AnimationScope scope) {
  ForAnimators(object(), scope == AnimationScope::SelfAndChildren, [](UiAnimator& a) { a.StartMove(0); });
}

void UiAnimator::StartMove(float target) {
  CaptureRest();
  // Starting from the current shown_ lets a move reverse midway without a jump.
  startShown_ = shown_;
  target_ = target;
  // Negative time is the delay: with delay 0.1 and duration 0.35, t stays 0 for 0.1 s and the move
  // ends at 0.45 s.
  elapsed_ = -std::max(delay, 0.0f);
  moving_ = true;
  game().uiAnimations().Track(*this);
  // An instant move lands within this call rather than at the next system step.
  if (duration <= 0 && delay <= 0) Advance(0);
}

void UiAnimator::Advance(float seconds) {
  if (!moving_) return;
  elapsed_ += seconds;
  float t = duration > 0 ? Clamp01(elapsed_ / duration) : (elapsed_ >= 0 ? 1.0f : 0.0f);
  shown_ = startShown_ + (target_ - startShown_) * EaseOutCubic(t);
  if (t >= 1) {
    shown_ = target_;
    moving_ = false;
  }
  Apply();
}

void UiAnimator::ResetToOut() {
  CaptureRest();
  moving_ = false;
  shown_ = 0;
  Apply();
}

void UiAnimator::Apply() {
  if (from == UiMoveFrom::Scale) {
    object().SetLocalScale(restScale_ * shown_);
    return;
  }
  // With shown_ 0.875 and distance 1400, the element stands 175 units from rest.
  object().SetLocalPosition(rest_ + OutOffset(from, distance) * (1 - shown_));
}

void ResetUiAnimations(SceneObject* root) {
  if (root) ForAnimators(*root, true, [](UiAnimator& a) { a.ResetToOut(); });
}

void ResetUiAnimations(const Handle<UiAnimator>& root) {
  if (UiAnimator* a = root.get()) ResetUiAnimations(&a->object());
}

void UiAnimationSystem::Track(UiAnimator& animator) {
  Handle<UiAnimator> handle(&animator);
  if (std::find(moving_.begin(), moving_.end(), handle) == moving_.end()) moving_.push_back(handle);
}

void UiAnimationSystem::Advance(float unscaledSeconds) {
  // Looping over a copy keeps the iteration valid should Track add to moving_ meanwhile.
  auto moving = moving_;
  for (auto& h : moving)
    if (UiAnimator* a = h.get()) a->Advance(unscaledSeconds);
  std::erase_if(moving_, [](const Handle<UiAnimator>& h) { return !h || !h->moving(); });
}

}  // namespace rollmaze
