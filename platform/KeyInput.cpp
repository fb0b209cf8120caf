/*
 * Combines keys and an analog stick into one steering vector and reports key presses. Held keys
 * and the stick last until they change or are released, while presses and focus loss end with
 * EndFrame.
 */
#include "platform/KeyInput.h"

#include <algorithm>
#include <cmath>

namespace rollmaze {
namespace {

float Axis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

Vec2 KeyInput::steer() const {
  Vec2 keys{float(held(GameKey::Right)) - float(held(GameKey::Left)),
            float(held(GameKey::Up)) - float(held(GameKey::Down))};
  if (keys.x != 0 || keys.y != 0) {
    float length = std::hypot(keys.x, keys.y);
    // Right and Up together give about (0.71, 0.71), so a diagonal is no stronger than a single
    // key.
    return {keys.x / length, keys.y / length};
  }
  float length = std::hypot(stick_.x, stick_.y);
  if (length < kDeadZone) return {};
  // Rescaled so that steering grows from 0 at the edge of the dead zone instead of jumping.
  float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
  return {stick_.x / length * scaled, stick_.y / length * scaled};
}

bool KeyInput::pressed(GameKey key) const { return pressed_[Index(key)]; }

void KeyInput::SetKey(GameKey key, int source, bool down) {
  if (source < 0 || source > 31) return;
  uint32_t& bits = held_[Index(key)];
  uint32_t bit = uint32_t(1) << source;
  // Each source has its own bit, so a key already held by one source is not pressed anew by
  // another.
  if (down && bits == 0) pressed_[Index(key)] = true;
  bits = down ? bits | bit : bits & ~bit;
}

void KeyInput::SetStick(Vec2 position) { stick_ = {Axis(position.x), Axis(position.y)}; }

void KeyInput::ReleaseAll() {
  held_ = {};
  pressed_ = {};
  stick_ = {};
}

void KeyInput::LoseFocus() {
  ReleaseAll();
  focusLost_ = true;
}

void KeyInput::EndFrame() {
  pressed_ = {};
  focusLost_ = false;
}

}  // namespace rollmaze
