#pragma once
// SdlSystem: SDL and its image and font libraries, started for the program's lifetime.
// Headless runs start no video, event or game controller subsystem: they draw into a surface in
// memory.

#include <filesystem>
#include <memory>
#include <string>

namespace rollmaze {

class SdlSystem {
 public:
  // Starts SDL (with video and events unless headless), SDL_image for PNG and SDL_ttf. Returns
  // nullptr and sets `error` when any of them cannot start (no display for a window, for one).
  static std::unique_ptr<SdlSystem> Start(bool headless, std::string& error);
  ~SdlSystem();
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

 private:
  SdlSystem() = default;
  bool sdl_ = false, image_ = false, ttf_ = false;
};

// The per-user data folder (SDL_GetPrefPath), created if missing; empty when there is none.
std::filesystem::path DefaultDataDir();
// The folder of the running executable; empty when unknown.
std::filesystem::path ExecutableDir();

}  // namespace rollmaze
