#pragma once
// A one-way gate (a level file's "gates"): a floor cell the ball crosses only going its way.
//
// The gate's object sits on its cell, turned so that its local up is the way. Its bar is a solid
// collider kBarThickness cells thick lying just outside the cell's edge that faces against the
// way, its face on that edge, and tagged "Gate". While the ball's centre is on the far side of
// that edge (outside the cell, where it comes from) the bar is off, so the ball enters; once the
// ball is wholly past the edge into the cell (its collider's box clear of the bar's) the bar is
// on and holds the ball from going back. The key steering reads a bar that is on as a wall face,
// a cell's edge. Enemies pass: they steer by "Wall" rays and have no body the bar could stop.
// Every other edge of the cell stays open.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;

class Gate : public Component {
 public:
  static constexpr float kBarThickness = 0.1f;  // cells

  Vec2 way{0, 1};  // a unit step along x or y: the one way across, the object's local up
  // The ball whose side of the edge turns the bar on and off; empty: the scene's "Ball".
  Handle<SceneObject> ball;

  static void Describe(Binder<Gate>& b);
  void OnBegin() override;
  // Sets the bar for where the ball is now. With no ball the bar stays as it is.
  void OnFrame() override;
};

// Registers Gate.
void RegisterGateComponents();

}  // namespace rollmaze
