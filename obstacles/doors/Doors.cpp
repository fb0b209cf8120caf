/*
 * Opens a door when the ball first overlaps its switch, then plays out the opening. DoorSwitch
 * latches pressed_ and calls Door::Open, which latches open_ and frees the way; Door::OnFrame
 * handles just the picture afterwards. Neither latch is reset here.
 */
#include "obstacles/doors/Doors.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "play/DragPlayer.h"
#include "play/SoundManager.h"
#include "screens/UI.h"

namespace rollmaze {

void Door::Describe(Binder<Door>& b) { b.Field("sound", &Door::sound); }

void Door::Open() {
  if (open_) return;
  open_ = true;
  if (auto* collider = GetComponent<BoxCollider2D>()) collider->SetEnabled(false);
  SoundManager* sounds = SoundManager::s_instance.get();
  if (AudioSource* source = sounds ? sounds->Audio.get() : nullptr; source && !sound.empty())
    source->PlayOneShot(sound, 1);
}

void Door::OnFrame() {
  if (!open_ || opening_ >= kOpenSeconds) return;
  opening_ = std::min(kOpenSeconds, opening_ + game().deltaTime());
  // Halfway, at 0.175 seconds, left is 0.5. The std::min above makes the last quotient exactly 1,
  // so left ends at exactly 0 and the object is switched off.
  const float left = 1 - opening_ / kOpenSeconds;
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color.a = left;
  object().SetLocalScale({left, left, 1});
  if (left <= 0) object().SetActive(false);
}

void DoorSwitch::Describe(Binder<DoorSwitch>& b) {
  b.Field("door", &DoorSwitch::door).Field("pressedSprite", &DoorSwitch::pressedSprite);
}

void DoorSwitch::OnOverlapBegin(Collider2D& other) {
  // A trigger collider on the ball does not press, and a touch refused here leaves pressed_ false.
  if (pressed_ || other.isTrigger() || !other.object().GetComponent<DragPlayer>() || UI::LevelDecided()) return;
  pressed_ = true;
  if (auto* sprite = GetComponent<SpriteRenderer>(); sprite && !pressedSprite.empty()) sprite->sprite = pressedSprite;
  if (Door* d = door.get()) d->Open();
}

void RegisterDoorComponents() {
  Registry& r = Registry::Global();
  r.Register<Door>("Door");
  r.Register<DoorSwitch>("DoorSwitch");
}

}  // namespace rollmaze
