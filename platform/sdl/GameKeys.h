#pragma once
// GameKeys: SDL's keys, game controller buttons and axes, by SDL's own names, and what each does
// to the game's input. The window's events and input scripts both go through here, so a scripted
// key acts exactly as the real one.
//   arrows, WASD, D-pad: directions (steering in play, the button focus everywhere)
//   Return, keypad Enter, Space, pad A: press the focused button
//   Escape, the phone's back key, pad B and Back: the back key
//   left stick: analogue steering

#include <optional>
#include <string>

namespace rollmaze {

class Game;

// SDL's key code for a key name as SDL spells it ("Up", "W", "Return", "Escape"; any case);
// nullopt for a name SDL does not know.
std::optional<int> KeyFromName(const std::string& name);
// SDL's game controller button ("a", "b", "dpup", ...) or axis ("leftx", "lefty", ...) for its
// name; nullopt for an unknown name.
std::optional<int> PadButtonFromName(const std::string& name);
std::optional<int> PadAxisFromName(const std::string& name);

// Escape and the phone's back key; pad B and Back.
bool IsBackKey(int keyCode);
bool IsBackButton(int button);

// A key went down or up. Keys that mean nothing to the game are ignored, back keys too: the
// callers press back themselves, closing a covering ad first.
void ApplyKey(Game& game, int keyCode, bool down);
void ApplyPadButton(Game& game, int button, bool down);
// An axis at `value` (-1 to 1, y down as SDL reports it; clamped). Only the left stick steers.
void ApplyPadAxis(Game& game, int axis, float value);

}  // namespace rollmaze
