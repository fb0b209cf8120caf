/*
 * Holds a moving block still while the ball is ahead of it and plays a sound as it sets off.
 * MoverBlock does not move the object itself: it sets the carrier's stop flag and reads the
 * carrier's path time, in which whole numbers are the ends.
 */
#include "obstacles/movers/MoverBlock.h"

#include <algorithm>
#include <cmath>

#include "paths/FollowPath.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "play/SoundManager.h"
#include "screens/UI.h"

namespace rollmaze {

void MoverBlock::Describe(Binder<MoverBlock>& b) {
  b.Field("carrier", &MoverBlock::carrier)
      .Field("ballPath", &MoverBlock::ballPath)
      .Field("way", &MoverBlock::way)
      .Field("side", &MoverBlock::side)
      .Field("speed", &MoverBlock::speed)
      .Field("slide", &MoverBlock::slide);
}

bool MoverBlock::InTheWay(Vec2 block, float side, Vec2 heading, float reach, Vec2 centre, float radius) {
  const float half = side / 2;
  // A negative reach counts as 0, since std::clamp needs its lower bound no higher than its upper.
  const float along = half + std::max(reach, 0.0f), across = half - kGraze * side;
  // The stretch ahead of the leading face, in the block's frame: along the heading, then across.
  const Vec2 d = centre - block;
  const float a = d.x * heading.x + d.y * heading.y, c = d.x * heading.y - d.y * heading.x;
  const float nearA = std::clamp(a, half, along), nearC = std::clamp(c, -across, across);
  const float ga = a - nearA, gc = c - nearC;
  return ga * ga + gc * gc < radius * radius;
}

bool MoverBlock::BallInTheWay(const FollowPath& path) {
  // While no circle is found the search is repeated each frame, and the block moves freely.
  if (!circle_) {
    const SceneObject* found = game().Find(ballPath);
    circle_ = Handle<CircleCollider2D>(found ? found->GetComponent<CircleCollider2D>() : nullptr);
  }
  const CircleCollider2D* circle = circle_.get();
  if (!circle) return false;
  const SceneObject* ball = &circle->object();
  if (!ball->activeInHierarchy()) return false;
  const float radius = circle->radius() * std::fabs(ball->lossyScale().x);
  // Path time 1.4 has floor 1, which is odd, so the block is heading back to `from`.
  const bool back = static_cast<int>(std::floor(path.pathTime())) % 2 != 0;
  const Vec2 heading = back ? Vec2{-way.x, -way.y} : way;
  const float reach = speed * game().deltaTime() + kClearance * side;
  return InTheWay(object().position().xy(), side, heading, reach, ball->position().xy(), radius);
}

void MoverBlock::OnFrame() {
  FollowPath* path = carrier.get();
  if (!path) return;
  if (UI::LevelDecided()) {
    path->stop = true;
    held_ = true;
    return;
  }
  held_ = BallInTheWay(*path);
  path->stop = held_;
  // Set off from an end since the last frame: out of a rest, or past an end without one.
  const float t = path->pathTime();
  const bool resting = t == std::floor(t);
  const int section = static_cast<int>(std::floor(t));
  // The section test catches an end passed between frames: 0.95 to 1.1 is never a rest, but the
  // section goes from 0 to 1. A block held midway changes neither, so letting it go is silent.
  if (!resting && (resting_ || section != section_) && !slide.empty())
    if (SoundManager* sounds = SoundManager::s_instance.get())
      if (AudioSource* source = sounds->Audio.get()) source->PlayOneShot(slide, kSlideLoudness);
  resting_ = resting;
  section_ = section;
}

}  // namespace rollmaze
