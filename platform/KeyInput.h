#pragma once
// KeyInput: the keyboard and the gamepad as the game reads them this frame, and the window's
// focus. The window backend and input scripts write it before the frame runs; several keys may
// stand for one game key (the arrows and WASD, the D-pad), each as its own source.

#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace rollmaze {

// What the keys mean to the game: four directions and "press the focused button".
enum class GameKey { Up, Down, Left, Right, Press };

class KeyInput {
 public:
  // Stick values whose length is below this count as the stick at rest.
  static constexpr float kDeadZone = 0.2f;

  // Steering, length at most 1, y up: held direction keys give whole steps on each axis; with
  // none held, the stick, rescaled from the dead zone's edge.
  Vec2 steer() const;
  // True when the key went down this frame and was not held before.
  bool pressed(GameKey key) const;
  bool held(GameKey key) const { return held_[Index(key)] != 0; }
  // The stick as last set, y up.
  Vec2 stick() const { return stick_; }
  // True in the frame after the window lost the focus (or the app went to the background).
  bool focusLost() const { return focusLost_; }

  // A key of `source` (0 to 31: which physical key it is) went down or up. Other sources are
  // ignored.
  void SetKey(GameKey key, int source, bool down);
  // The stick's position, y up; each component is clamped to [-1, 1], non-finite values count as 0.
  void SetStick(Vec2 position);
  // Every key up and the stick at rest, without presses (a covering ad takes the keys).
  void ReleaseAll();
  // ReleaseAll, and focusLost() for this frame: releases made while unfocused never arrive.
  void LoseFocus();
  // Called after each frame: this frame's presses and focus loss are forgotten.
  void EndFrame();

 private:
  static size_t Index(GameKey key) { return static_cast<size_t>(key); }

  std::array<uint32_t, 5> held_{};  // one bit per source
  std::array<bool, 5> pressed_{};
  Vec2 stick_{};
  bool focusLost_ = false;
};

}  // namespace rollmaze
