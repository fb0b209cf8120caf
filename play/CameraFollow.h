#pragma once
// CameraFollow: on the main camera, for a level built larger than the board (LevelBuilder::follows).
// It keeps the ball in the board's window of the screen: the camera moves by the ball's offset from
// the level's centre, eased, and clamped so that the window never passes the maze's edges. The
// backdrop moves with it, the finish arrow points to the finish from the window's edge while the
// finish is outside the window, and the overview button (shown only on such levels) or a pinch
// (two fingers drawn together to under `pinchShare` of their distance, while the level is played)
// zooms out to the whole maze for `overviewSeconds`. On a level that fits it does nothing: the
// camera, backdrop, arrow and button stay as the scene has them, and a pinch is nothing.
//
// While the first touch is on the screen the view holds still (the overview's moment too): the drag
// moves the ball to world points under the finger, which a moving camera would shift, so the ball
// would run ahead of it. The finger keeps the ball on the screen; lifted, the camera catches up. A
// second finger takes the first touch away (TouchInput), so the ball's drag ends there and the view
// is free to show the pinch's overview while the fingers are still down. A portal's jump takes the
// ball out of the finger's reach at once, so the view goes with it at once; the finger's world
// points then mean other places, so its hold ends and the ball waits on the portal for a new touch
// (DragPlayer::LetGoAfterViewJump), as a drag may start anywhere.
//
// Every screen<->world conversion goes through the camera, so touches, touchw and the state dump
// stay in world units whatever it does.

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/PinchGesture.h"

namespace rollmaze {

template <class T>
class Binder;
class Camera;
class LevelBuilder;
class LevelSelection;
class LevelStyle;
class SceneObject;

// An axis-aligned box by its centre and half sides, in world units.
struct WorldBox {
  Vec2 centre;
  Vec2 half;
};

// The camera's offset from its rest that centres `window` (placed for the offset 0) on `ball` as
// far as `maze` allows: on an axis where the maze is no larger than the window, the window is
// centred on the maze.
Vec2 FollowOffset(Vec2 ball, const WorldBox& maze, const WorldBox& window);
// `from` moved towards `to` over `seconds` at `rate` (1/s): the share 1 - e^(-rate*seconds) of the
// way, so the ease does not depend on the frame rate.
Vec2 EaseTowards(Vec2 from, Vec2 to, float rate, float seconds);

struct ArrowPose {
  Vec2 position;  // world units, `inset` inside the window's edge
  float degrees;  // counter-clockwise from +x, towards the target
};
// The finish arrow's pose: on the window's edge, on the line from its centre to `target`; none when
// the target is inside the window.
std::optional<ArrowPose> EdgeArrow(const WorldBox& window, Vec2 target, float inset);

class CameraFollow : public Component {
 public:
  static void Describe(Binder<CameraFollow>& b);

  Handle<SceneObject> player;        // the ball
  Handle<LevelSelection> levelSetUp;  // gives the level played
  Handle<LevelStyle> style;          // the board: the window the ball is kept in
  Handle<SceneObject> backdrop;      // moves (and zooms) with the camera
  Handle<SceneObject> arrow;         // the finish arrow
  Handle<SceneObject> overview;      // the overview button
  float rate = 6;                    // 1/s of the follow's ease
  float arrowInset = 0.45f;          // world units inside the window's edge
  float overviewSeconds = 2.5f;
  float pinchShare = 0.75f;          // of the fingers' first distance

  LoadProblem CheckLoaded() const override;
  void OnFrame() override;
  // Shows the whole maze for `overviewSeconds`, then follows again; nothing on a level that fits.
  void ShowWholeMaze();

  // Whether the level played is followed (known from the first frame on).
  bool following() const { return level_ != nullptr; }

 private:
  bool Start();
  WorldBox Maze() const;
  // The board's window with the camera at `offset` from its rest and zoomed by `zoom`.
  WorldBox Window(Vec2 offset, float zoom) const;
  void Place(Vec2 offset, float zoom);
  void PointArrow(const WorldBox& window);
  // True once for each jump of the ball since the last call.
  bool BallJumped();
  // Puts the view on the ball at once; a finger's hold on it ends.
  void SnapToBall();

  const LevelBuilder* level_ = nullptr;
  bool started_ = false;
  Vec3 rest_{};
  Vec3 backdropRest_{};
  float restSize_ = 1;
  Vec2 offset_{};
  float overviewLeft_ = 0;
  PinchGesture pinch_;
  uint32_t jumpsSeen_ = 0;
};

}  // namespace rollmaze
