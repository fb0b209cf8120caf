/*
 * Sets a gate's bar each frame from the ball's place along the way. OnBegin looks up the ball if
 * none was bound and then runs OnFrame, so the bar is set before the first regular frame.
 */
#include "obstacles/gates/Gates.h"

#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace rollmaze {

namespace {

// Strict comparisons: boxes that just touch do not overlap.
bool Overlap(Bounds2D a, Bounds2D b) {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

}  // namespace

void Gate::Describe(Binder<Gate>& b) { b.Field("way", &Gate::way).Field("ball", &Gate::ball); }

void Gate::OnBegin() {
  if (!ball) ball = Handle<SceneObject>(game().Find("Ball"));
  OnFrame();
}

void Gate::OnFrame() {
  const SceneObject* at = ball.get();
  auto* bar = GetComponent<BoxCollider2D>();
  const Collider2D* solid = at ? at->GetComponent<CircleCollider2D>() : nullptr;
  if (!bar || !solid) return;
  const Vec2 off = at->position().xy() - object().position().xy();
  const float cell = std::fabs(object().lossyScale().x);
  // How far the ball's centre is into the cell past the bar's face, in cells.
  const float past = (off.x * way.x + off.y * way.y) / (cell > 0 ? cell : 1) + 0.5f;
  // In between, the bar keeps its state. With way (1, 0), a cell of 1 and the ball 0.4 left of
  // centre, past is 0.1, yet a ball of radius 0.3 still covers the bar.
  if (past <= 0) bar->SetEnabled(false);
  else if (!Overlap(bar->WorldBounds(), solid->WorldBounds())) bar->SetEnabled(true);
}

void RegisterGateComponents() { Registry::Global().Register<Gate>("Gate"); }

}  // namespace rollmaze
