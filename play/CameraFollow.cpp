/*
 * Works out each frame where the camera should be as an offset from its rest plus a zoom, and
 * eases both towards that goal. The first OnFrame runs Start, which finds the level and records
 * the resting poses; without a followed level, level_ stays null and later frames return early.
 * Maze and Window give the two boxes that the free functions compare, Place applies the result to
 * camera and backdrop, and PointArrow then reads the window as placed.
 */
#include "play/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Camera.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/DragPlayer.h"
#include "play/LevelBuilder.h"
#include "play/LevelSelection.h"
#include "play/LevelStyle.h"
#include "screens/UI.h"

namespace rollmaze {

namespace {

float FollowAxis(float ball, float mazeCentre, float mazeHalf, float windowCentre, float windowHalf) {
  // Besides centring a small maze, this keeps low <= high below, which std::clamp requires.
  if (mazeHalf <= windowHalf) return mazeCentre - windowCentre;
  // With both centres at 0, a maze half of 6 and a window half of 4 give -2 to 2: a ball at 5
  // yields 2, and the window's edge lands on the maze's edge at 6.
  const float low = mazeCentre - mazeHalf + windowHalf, high = mazeCentre + mazeHalf - windowHalf;
  return std::clamp(ball, low, high) - windowCentre;
}

// Negative input counts as 0, so the share stays between 0 and 1 and an ease cannot overshoot.
// Rate 6 over 1/60 s gives 1 - e^-0.1, about 0.095.
float EaseShare(float rate, float seconds) { return 1 - std::exp(-std::max(rate, 0.0f) * std::max(seconds, 0.0f)); }

}  // namespace

Vec2 FollowOffset(Vec2 ball, const WorldBox& maze, const WorldBox& window) {
  return {FollowAxis(ball.x, maze.centre.x, maze.half.x, window.centre.x, window.half.x),
          FollowAxis(ball.y, maze.centre.y, maze.half.y, window.centre.y, window.half.y)};
}

Vec2 EaseTowards(Vec2 from, Vec2 to, float rate, float seconds) {
  return from + (to - from) * EaseShare(rate, seconds);
}

std::optional<ArrowPose> EdgeArrow(const WorldBox& window, Vec2 target, float inset) {
  const Vec2 to = target - window.centre;
  // A target exactly on the edge counts as inside. Past this line `to` is not zero, so the angle
  // below has a direction.
  if (std::fabs(to.x) <= window.half.x && std::fabs(to.y) <= window.half.y) return std::nullopt;
  const Vec2 room{std::max(window.half.x - inset, 0.0f), std::max(window.half.y - inset, 0.0f)};
  // The largest share of `to` that stays inside the inset window.
  float share = 1;
  // With room (3.5, 2.5) and `to` (7, 2), x allows 0.5 and y 1.25; the smaller share puts the
  // arrow at (3.5, 1) from the centre.
  if (to.x != 0) share = std::min(share, room.x / std::fabs(to.x));
  if (to.y != 0) share = std::min(share, room.y / std::fabs(to.y));
  const auto degrees = static_cast<float>(std::atan2(to.y, to.x) * 180 / std::numbers::pi);
  return ArrowPose{window.centre + to * share, degrees};
}

void CameraFollow::Describe(Binder<CameraFollow>& b) {
  b.Field("player", &CameraFollow::player)
      .Field("levelSetUp", &CameraFollow::levelSetUp)
      .Field("style", &CameraFollow::style)
      .Field("backdrop", &CameraFollow::backdrop)
      .Field("arrow", &CameraFollow::arrow)
      .Field("overview", &CameraFollow::overview)
      .Field("rate", &CameraFollow::rate, NumberRange{0, 1000})
      .Field("arrowInset", &CameraFollow::arrowInset, NumberRange{0, 100})
      .Field("overviewSeconds", &CameraFollow::overviewSeconds, NumberRange{0, 60})
      .Field("pinchShare", &CameraFollow::pinchShare, NumberRange{0, 1})
      .Method("ShowWholeMaze", &CameraFollow::ShowWholeMaze);
}

// Reports the first missing requirement. Backdrop, arrow and overview are not asked for, as their
// uses check for null; the Camera is used unchecked in Start, Place and OnFrame.
Component::LoadProblem CameraFollow::CheckLoaded() const {
  if (!object().GetComponent<Camera>()) return {"", "needs a Camera on its object"};
  if (!player) return {"player", "needs the ball"};
  if (!levelSetUp) return {"levelSetUp", "needs the scene's LevelSelection"};
  if (!style) return {"style", "needs the scene's LevelStyle"};
  return {};
}

bool CameraFollow::Start() {
  // Set before the lookups, so a level that is not followed is looked up once and not on every
  // frame.
  started_ = true;
  SceneObject* levelObject = levelSetUp ? levelSetUp->CurrentLevelObject() : nullptr;
  const LevelBuilder* builder = levelObject ? levelObject->GetComponent<LevelBuilder>() : nullptr;
  if (!builder || !builder->follows() || !style) return false;
  level_ = builder;
  rest_ = object().position();
  // OnFrame divides by this size to recover the zoom, hence the floor above zero.
  restSize_ = std::max(object().GetComponent<Camera>()->orthographicSize, 0.001f);
  if (SceneObject* back = backdrop.get()) backdropRest_ = back->position();
  if (SceneObject* button = overview.get()) button->SetActive(true);
  // Maze and Window read level_ and rest_, so both must be set by now. The first view is placed
  // without easing.
  offset_ = FollowOffset(player->position().xy(), Maze(), Window({}, 1));
  Place(offset_, 1);
  return true;
}

WorldBox CameraFollow::Maze() const {
  const LevelLayout& layout = *level_->layout();
  const auto scale = static_cast<float>(level_->scale());
  // Half sides are cells times scale over 2: 20 columns at scale 0.5 give 5.
  return {level_->object().position().xy(), Vec2{static_cast<float>(layout.columns()),
                                                 static_cast<float>(layout.rows())} * (scale / 2)};
}

WorldBox CameraFollow::Window(Vec2 offset, float zoom) const {
  const Vec2 rest = rest_.xy();
  const Vec2 centre = level_->object().position().xy();
  // The board is centred on the level, which may lie off the camera's centre, and zooming
  // stretches that gap too. With the rest at y 0, the level at y -1 and offset 0, zoom 2 puts the
  // window's centre at y -2.
  return {rest + offset + (centre - rest) * zoom, style->board * (zoom / 2)};
}

void CameraFollow::Place(Vec2 offset, float zoom) {
  object().SetPosition({rest_.x + offset.x, rest_.y + offset.y, rest_.z});
  object().GetComponent<Camera>()->orthographicSize = restSize_ * zoom;
  if (SceneObject* back = backdrop.get()) {
    // The backdrop's gap to the camera grows with the zoom, as its scale does, so it keeps its
    // place and size on the screen.
    const Vec2 from = rest_.xy() + offset + (backdropRest_.xy() - rest_.xy()) * zoom;
    back->SetPosition({from.x, from.y, backdropRest_.z});
    back->SetLocalScale({zoom, zoom, 1});
  }
}

void CameraFollow::PointArrow(const WorldBox& window) {
  SceneObject* shown = arrow.get();
  if (!shown) return;
  const SceneObject* finish = level_->object().FindChild("Finish");
  // During the overview the arrow is hidden wherever the finish is.
  const std::optional<ArrowPose> pose =
      finish && overviewLeft_ <= 0 ? EdgeArrow(window, finish->position().xy(), arrowInset) : std::nullopt;
  if (shown->activeSelf() != pose.has_value()) shown->SetActive(pose.has_value());
  if (!pose) return;
  shown->SetPosition({pose->position.x, pose->position.y, shown->position().z});
  shown->SetRotation({0, 0, pose->degrees});
}

bool CameraFollow::BallJumped() {
  const DragPlayer* drag = player->GetComponent<DragPlayer>();
  // Without a DragPlayer the count equals the one seen, so no jump is reported. Several jumps
  // between two calls read as one.
  const uint32_t jumps = drag ? drag->jumps() : jumpsSeen_;
  const bool jumped = jumps != jumpsSeen_;
  jumpsSeen_ = jumps;
  return jumped;
}

void CameraFollow::SnapToBall() {
  offset_ = FollowOffset(player->position().xy(), Maze(), Window({}, 1));
  Place(offset_, 1);
  if (DragPlayer* drag = player->GetComponent<DragPlayer>()) drag->LetGoAfterViewJump();
  PointArrow(Window(offset_, 1));
}

void CameraFollow::ShowWholeMaze() {
  // Set, not added: asking again restarts the full time.
  if (level_) overviewLeft_ = overviewSeconds;
}

void CameraFollow::OnFrame() {
  if (!started_ && !Start()) return;
  if (!level_ || !player) return;
  // The gesture is updated first in the condition, so it follows the fingers on paused and decided
  // levels as well, where its result is dropped.
  if (pinch_.Update(game().input(), pinchShare) && !UI::LevelPaused() && !UI::LevelDecided()) ShowWholeMaze();
  // Read before the touch check, so a jump made without a finger is used up here and does not
  // cause a snap at the next touch.
  const bool jumped = BallJumped();
  // The first touch holds the view: the drag steers by world points under the finger, which a
  // moving camera would shift.
  if (game().input().touchCount() > 0) {
    // During an overview the jump is passed over; the ease below reaches the ball later. Returning
    // here also stops the overview's countdown while a touch lasts.
    if (jumped && overviewLeft_ <= 0) SnapToBall();
    return;
  }
  const float seconds = game().unscaledDeltaTime();
  // The zoom in force is read back from the camera, so an overview that starts or ends midway
  // eases on from the present size.
  const float zoomNow = object().GetComponent<Camera>()->orthographicSize / restSize_;
  const WorldBox maze = Maze(), still = Window({}, 1);
  Vec2 target = FollowOffset(player->position().xy(), maze, still);
  float zoom = 1;
  if (overviewLeft_ > 0) {
    overviewLeft_ -= seconds;
    // The larger ratio fits both axes: maze halves (6, 8) over window halves (4, 4) give 1.5 and
    // 2, so the zoom is 2.
    zoom = std::max({maze.half.x / still.half.x, maze.half.y / still.half.y, 1.0f});
    // Solves Window's centre formula for the maze's centre. With the rest at 0, the maze at -1 and
    // zoom 2 the offset is 1, and 0 + 1 - 2 is -1 again.
    target = (maze.centre - rest_.xy()) * (1 - zoom);
  }
  offset_ = EaseTowards(offset_, target, rate, seconds);
  // Same share as the offset's ease, so pan and zoom progress together.
  const float zoomed = zoomNow + (zoom - zoomNow) * EaseShare(rate, seconds);
  Place(offset_, zoomed);
  PointArrow(Window(offset_, zoomed));
}

}  // namespace rollmaze
