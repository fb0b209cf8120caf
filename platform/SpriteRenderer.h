#pragma once
// SpriteRenderer: draws the object with an image in the world, through the main camera.
// `size` is in world units before the object's scale; higher sortingOrder draws later (on top),
// equal orders draw in scene order. An empty sprite draws a plain rectangle of `color`.

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;

class SpriteRenderer : public Component {
 public:
  static void Describe(Binder<SpriteRenderer>& b);

  SpriteRef sprite;
  Color color = Color::White();
  Vec2 size{1, 1};
  int32_t sortingOrder = 0;
};

}  // namespace rollmaze
