#pragma once
// MoverBlock: a wall block one cell large that a FollowPath (`carrier`, on the same object and
// after this component) carries back and forth along a straight line, resting at each end.
//
// It never crushes the ball: on a frame when the ball (the object at `ballPath`, its circle
// collider) lies in the block's way, the carrier's whole timetable stands still (moves and rests
// alike) and goes on once the way is free. The way is the stretch ahead of the face leading
// toward the next end: `speed` x the frame's seconds plus kClearance cells long, as wide as the
// block less kGraze cells each side (a ball rolling along its side is not in the way). The next
// end is `to` on the path's first section (path time below 1), `from` on its second; `way` is
// the unit step from `from` to `to`. Once the level is decided the block stops for good; while
// the level is paused its scaled time stands still, and so does it. Setting off from an end (out
// of a rest, or past the end when it has none) it plays `slide` through the play scene's sounds
// (off with the sound switch).

#include <string>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class CircleCollider2D;
class FollowPath;

class MoverBlock : public Component {
 public:
  // In cells: the way's length beyond this frame's travel, and its narrowing on each side.
  static constexpr float kClearance = 0.05f;
  static constexpr float kGraze = 0.03f;
  static constexpr float kSlideLoudness = 0.6f;

  Handle<FollowPath> carrier;
  std::string ballPath = "Ball";
  Vec2 way{1, 0};
  float side = 1;   // world units: the block's side, a cell
  float speed = 1;  // world units a second
  SoundRef slide;

  static void Describe(Binder<MoverBlock>& b);

  void OnFrame() override;

  // Whether a circle at `centre` of `radius` lies in the way of a block of `side` at `block`
  // about to move `reach` along the unit axis step `heading`.
  static bool InTheWay(Vec2 block, float side, Vec2 heading, float reach, Vec2 centre, float radius);

  bool held() const { return held_; }

 private:
  bool BallInTheWay(const FollowPath& path);

  Handle<CircleCollider2D> circle_;  // the ball's, found at `ballPath` once, again when gone
  bool held_ = false;
  bool resting_ = true;  // on an end at the last frame
  int section_ = 0;      // the path's section at the last frame
};

}  // namespace rollmaze
