#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <iostream>

namespace rollmaze {

std::unique_ptr<SdlSystem> SdlSystem::Start(bool headless, std::string& error) {
  std::unique_ptr<SdlSystem> system(new SdlSystem);
  // Touches arrive as finger events; the mouse must not pose as a finger or the reverse twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  system->sdl_ = true;
  if (!headless) {
    // With no display SDL falls back to a driver that shows nothing; a window there would be a lie.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
      return nullptr;
    }
    // Controllers plugged in now or later arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      std::cerr << "no game controllers: " << SDL_GetError() << "\n";
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("cannot start SDL_image: ") + IMG_GetError();
    return nullptr;
  }
  system->image_ = true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  system->ttf_ = true;
  return system;
}

SdlSystem::~SdlSystem() {
  if (ttf_) TTF_Quit();
  if (image_) IMG_Quit();
  if (sdl_) SDL_Quit();
}

std::filesystem::path DefaultDataDir() {
  char* path = SDL_GetPrefPath("Rollmaze", "rollmaze");
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

std::filesystem::path ExecutableDir() {
  char* path = SDL_GetBasePath();
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

}  // namespace rollmaze
