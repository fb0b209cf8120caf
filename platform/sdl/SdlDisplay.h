#pragma once
// SdlDisplay: what frames are drawn into, with one SDL renderer either way: a resizable window
// (hardware renderer with vsync where there is one, the software one otherwise), or for headless
// runs a surface in memory drawn by the software renderer. The same drawing code serves both, so
// a headless screenshot shows what a window would.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/sdl/WindowPlacement.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace rollmaze {

class SdlDisplay {
 public:
  // A window of `width` x `height` screen points, HiDPI aware, centred. Returns nullptr and sets
  // `error` when no window or renderer can be made. Sizes below 1 are raised to 1.
  static std::unique_ptr<SdlDisplay> OpenWindow(int width, int height, const std::string& title, std::string& error);
  // An off-screen target of exactly `width` x `height` pixels. Sizes below 1 are raised to 1.
  static std::unique_ptr<SdlDisplay> OpenOffscreen(int width, int height, std::string& error);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  bool windowed() const { return window_ != nullptr; }
  // True when presenting waits for the display's refresh (no need to pace frames by hand).
  bool vsync() const { return vsync_; }
  // False while the window is minimised or hidden (presenting then waits for nothing).
  bool visible() const;
  // The drawing area in pixels (a HiDPI window has more pixels than screen points).
  Vec2 pixelSize() const;
  // Pixels per window point along x and y (mouse positions come in points).
  Vec2 pixelsPerPoint() const;
  void ToggleFullScreen();
  // Puts the window where `placement` says when its size fits some display's usable area; the
  // position too when it lies on a display (else the window stays centred). False, changing
  // nothing, for a size that fits no display.
  bool Place(const WindowPlacement& placement);
  // Where the window is now, with its windowed size and position while it is full screen.
  WindowPlacement placement() const;
  // A window icon from a PNG; a missing or bad file leaves the default icon.
  void SetIcon(const std::filesystem::path& png);
  // Writes the frame drawn so far (not yet shown) as a PNG. False, with `error`, when the pixels
  // cannot be read or the file cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;
  // Shows the drawn frame in the window; nothing for an off-screen target.
  void Show();

 private:
  SdlDisplay() = default;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  WindowPlacement windowed_;  // the last windowed size and position
};

}  // namespace rollmaze
