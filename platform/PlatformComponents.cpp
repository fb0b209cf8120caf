/*
 * Ties the field names used in scene data to the members of two components, and registers the
 * platform's component types with the global registry under their names.
 */
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ButtonFocus.h"
#include "platform/Camera.h"
#include "platform/ContentLimits.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Registry.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/UiAnimator.h"
#include "platform/UiElement.h"

namespace rollmaze {

void SpriteRenderer::Describe(Binder<SpriteRenderer>& b) {
  // Of these fields only size carries a range, from 0 to kMaxWorldSize.
  b.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size, NumberRange{0, ContentLimits::kMaxWorldSize, true})
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void TextLabel::Describe(Binder<TextLabel>& b) {
  b.Field("text", &TextLabel::text)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("color", &TextLabel::color)
      .Field("alignment", &TextLabel::alignment)
      .Field("bold", &TextLabel::bold);
}

// Adds to the shared registry, so it has to run before anything looks these names up there.
void RegisterPlatformComponents() {
  Registry& r = Registry::Global();
  r.Register<Camera>("Camera");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<TextLabel>("TextLabel");
  r.Register<UiElement>("UiElement");
  r.Register<Button>("Button");
  r.Register<ButtonFocus>("ButtonFocus");
  r.Register<AudioSource>("AudioSource");
  r.Register<UiAnimator>("UiAnimator");
  // The body and collider types have their own function; calling it here makes one call cover them
  // as well.
  RegisterPhysicsComponents();
}

}  // namespace rollmaze
