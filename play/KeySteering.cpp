#include "play/KeySteering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/SceneObject.h"
#include "play/BallContacts.h"

namespace rollmaze {

namespace {

// How far (in cells) the walls are looked for to read the grid off them.
constexpr float kSight = 64;
// A wall nearer than this (in cells) ahead of a corridor's middle closes the way there; the next
// cell's far edge is a cell farther.
constexpr float kOpening = 0.75f;
// A wall nearer than this (in cells) ahead of the ball's centre stops it: it is at a corridor's end.
constexpr float kAhead = 0.45f;
// Middle lines looked at in one frame: a long frame passes a few cells at most.
constexpr int kMostLanes = 16;

// A gate's bar, while it is on, is a wall face on a cell's edge like any other.
bool WallAt(const RaycastHit& hit) { return hit && (HasTag(*hit.collider, "Wall") || HasTag(*hit.collider, "Gate")); }

bool Closed(const PhysicsWorld2D& physics, Vec2 from, Vec2 direction, float reach) {
  return WallAt(physics.Raycast(from, direction, reach));
}

// A wall carried by a body (a moving block) stands between cell edges while it moves.
bool Carried(const RaycastHit& hit) { return hit.collider->object().GetComponent<PhysicsBody2D>() != nullptr; }

// A cell edge on the x axis (`onX`) or the y axis: the face of the first fixed wall seen along
// that axis; the ray goes on through carried walls, a cell large at most.
std::optional<float> EdgeOn(const PhysicsWorld2D& physics, Vec2 at, bool onX, float cell) {
  constexpr int kMostCarried = 4;
  for (float sign : {1.0f, -1.0f}) {
    const Vec2 direction = onX ? Vec2{sign, 0} : Vec2{0, sign};
    Vec2 from = at;
    for (int passed = 0; passed <= kMostCarried; ++passed) {
      RaycastHit hit = physics.Raycast(from, direction, kSight * cell - Distance(from, at));
      if (!WallAt(hit)) break;
      if (!Carried(hit)) return onX ? hit.point.x : hit.point.y;
      // From inside the block, which a ray does not report.
      from = hit.point + direction * (0.5f * cell);
    }
  }
  return std::nullopt;
}

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

void KeySteering::Reset() {
  heading_ = {};
  speed_ = 0;
  last_.reset();
}

void KeySteering::MovedTo(Vec2 to) {
  last_ = to;
  lane_ = heading_.x != 0 ? to.y : to.x;
}

bool KeySteering::Take(const PhysicsWorld2D& physics, Vec2 from, Vec2 at, float cell, Vec2 want) {
  float dot = want.x * heading_.x + want.y * heading_.y;
  if (dot > 0) return !Closed(physics, at, want, kAhead * cell);
  if (dot < 0) {
    heading_ = want;
    return true;
  }
  // Across the ball's line (or from rest): the corridors running along `want` have their middle
  // lines at x values when `want` is vertical, at y values when it is horizontal.
  bool onX = want.y != 0;
  float a0 = onX ? from.x : from.y, a1 = onX ? at.x : at.y;
  float side = onX ? at.y : at.x;
  std::vector<float> middles;
  if (std::optional<float> edge = EdgeOn(physics, at, onX, cell)) {
    float window = (rolling() ? kTurnWindow : 0.5f) * cell;
    float lo = std::min(a0, a1) - window, hi = std::max(a0, a1) + window;
    float first = std::ceil((lo - *edge) / cell - 0.5f), last = std::floor((hi - *edge) / cell - 0.5f);
    for (float k = first; k <= last && middles.size() < kMostLanes; ++k) middles.push_back(*edge + (k + 0.5f) * cell);
    // The opening reached first since the last frame (at rest: the nearest).
    std::sort(middles.begin(), middles.end(),
              [a0](float a, float b) { return std::fabs(a - a0) < std::fabs(b - a0); });
  } else {
    middles.push_back(a1);
  }
  for (float middle : middles) {
    Vec2 point = onX ? Vec2{middle, side} : Vec2{side, middle};
    if (Closed(physics, point, want, kOpening * cell)) continue;
    heading_ = want;
    lane_ = middle;
    return true;
  }
  return false;
}

Vec2 KeySteering::Step(const PhysicsWorld2D& physics, Vec2 at, float cell, Vec2 steer, float seconds) {
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  Vec2 from = last_.value_or(at);
  last_ = at;
  float strength = std::min(1.0f, Length(steer));
  bool steering = strength > 0;
  if (steering) {
    Vec2 acrossX{Sign(steer.x), 0}, alongY{0, Sign(steer.y)};
    float ax = std::fabs(steer.x), ay = std::fabs(steer.y);
    // A tie (two keys held): the key pressed last, as a turn asked for; else the ball's own line.
    bool newestX = newest_.x != 0 && newest_ == acrossX, newestY = newest_.y != 0 && newest_ == alongY;
    bool xFirst = ax > ay || (ax == ay && (newestX || (!newestY && heading_.y == 0)));
    Vec2 first = xFirst ? acrossX : alongY, second = xFirst ? alongY : acrossX;
    // Neither taken: the heading stays and the wanted turn is tried again at the next frame.
    if (!Take(physics, from, at, cell, first) && (second.x != 0 || second.y != 0))
      Take(physics, from, at, cell, second);
  }
  float full = kCellsPerSecond * cell;
  float target = steering && rolling() ? strength * full : 0;
  speed_ += (target - speed_) * (1 - std::exp(-seconds * kResponse));
  if (target == 0 && speed_ < kRestSpeed * cell) {
    heading_ = {};
    speed_ = 0;
    return {};
  }
  Vec2 velocity = heading_ * speed_;
  // A long frame closes the gap in one go rather than swinging past the middle line.
  float rate = seconds > 0 ? std::min(kCentring, 1 / seconds) : kCentring;
  if (heading_.x != 0) velocity.y = std::clamp((lane_ - at.y) * rate, -full, full);
  if (heading_.y != 0) velocity.x = std::clamp((lane_ - at.x) * rate, -full, full);
  return velocity;
}

}  // namespace rollmaze
