#pragma once
// A door and the switch that opens it (a level file's "doors").
//
// A closed door is a wall cell: its collider is solid and its object is tagged "Wall", so the
// ball, the key steering's reading of the grid and the enemies' rays all take it for a wall. The
// first touch of the ball's own collider on the door's switch (a trigger pad of radius
// DoorSwitch::kPadRadius cells about the switch cell's centre) presses it: the switch shows it,
// the door's collider goes off at once and its picture shrinks and fades away in
// Door::kOpenSeconds of scaled time (held while paused), with the door's sound. It stays open for
// the rest of the attempt; a restart builds the level anew. Once the level is decided a switch
// presses nothing.

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;

class Door : public Component {
 public:
  static constexpr float kOpenSeconds = 0.35f;

  SoundRef sound;  // played once as it opens, through the play scene's sound source

  static void Describe(Binder<Door>& b);
  bool open() const { return open_; }
  // Opens a closed door; nothing when it is open.
  void Open();
  // The opening's picture.
  void OnFrame() override;

 private:
  bool open_ = false;
  float opening_ = 0;  // scaled seconds since it opened, up to kOpenSeconds
};

class DoorSwitch : public Component {
 public:
  static constexpr float kPadRadius = 0.3f;  // cells

  Handle<Door> door;
  SpriteRef pressedSprite;  // the own picture once pressed

  static void Describe(Binder<DoorSwitch>& b);
  bool pressed() const { return pressed_; }
  void OnOverlapBegin(Collider2D& other) override;

 private:
  bool pressed_ = false;
};

// Registers Door and DoorSwitch.
void RegisterDoorComponents();

}  // namespace rollmaze
