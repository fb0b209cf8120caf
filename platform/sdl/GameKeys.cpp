/*
 * Translates SDL key, button and axis codes into the game's own input state. The name lookups
 * yield the same integer codes that the Apply functions and back checks take, so a caller can
 * resolve a name once and pass the result on. Keys and buttons go through lookup tables to SetKey,
 * while axis values update the stick.
 */
#include "platform/sdl/GameKeys.h"

#include <SDL.h>

#include "platform/Game.h"

namespace rollmaze {
namespace {

// Each physical key is its own source, so that W and Up held together release one at a time.
enum Source { kArrows, kLetters, kReturn, kKeypadEnter, kSpace, kDpad, kPadA };

// The source tells apart inputs that share a GameKey. W and Up both mean Up but carry kLetters and
// kArrows; the four arrows can share one source because their GameKeys differ.
struct KeyMeaning {
  SDL_Keycode code;
  GameKey key;
  Source source;
};
constexpr KeyMeaning kKeys[] = {
    {SDLK_UP, GameKey::Up, kArrows},       {SDLK_DOWN, GameKey::Down, kArrows},
    {SDLK_LEFT, GameKey::Left, kArrows},   {SDLK_RIGHT, GameKey::Right, kArrows},
    {SDLK_w, GameKey::Up, kLetters},       {SDLK_s, GameKey::Down, kLetters},
    {SDLK_a, GameKey::Left, kLetters},     {SDLK_d, GameKey::Right, kLetters},
    {SDLK_RETURN, GameKey::Press, kReturn}, {SDLK_KP_ENTER, GameKey::Press, kKeypadEnter},
    {SDLK_SPACE, GameKey::Press, kSpace},
};

struct ButtonMeaning {
  SDL_GameControllerButton button;
  GameKey key;
};
constexpr ButtonMeaning kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GameKey::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GameKey::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameKey::Right},
    {SDL_CONTROLLER_BUTTON_A, GameKey::Press},
};

}  // namespace

std::optional<int> KeyFromName(const std::string& name) {
  SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  // SDL reports an unknown name with a sentinel code, turned into nullopt here so that it can't
  // pass for a real key.
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return int(code);
}

std::optional<int> PadButtonFromName(const std::string& name) {
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return int(b);
}

std::optional<int> PadAxisFromName(const std::string& name) {
  SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
  if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  return int(a);
}

bool IsBackKey(int keyCode) { return keyCode == SDLK_ESCAPE || keyCode == SDLK_AC_BACK; }

bool IsBackButton(int button) { return button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK; }

void ApplyKey(Game& game, int keyCode, bool down) {
  // A code missing from the table matches no entry and leaves the input untouched.
  for (const KeyMeaning& k : kKeys)
    if (k.code == keyCode) game.keys().SetKey(k.key, k.source, down);
}

void ApplyPadButton(Game& game, int button, bool down) {
  // The table needs no source column: A is its only Press entry, and the rest are D-pad
  // directions.
  for (const ButtonMeaning& b : kButtons)
    if (b.button == button) game.keys().SetKey(b.key, b.key == GameKey::Press ? kPadA : kDpad, down);
}

void ApplyPadAxis(Game& game, int axis, float value) {
  // An event carries one axis, so the other is kept from the current stick. Y is negated because
  // SDL counts down as positive: -1 from SDL, fully up, is stored as 1.
  Vec2 stick = game.keys().stick();
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = value;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -value;
  else return;
  game.keys().SetStick(stick);
}

}  // namespace rollmaze
