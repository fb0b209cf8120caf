#pragma once
// WindowPlacement: where the window was and how big, between runs. It lives in its own small
// file beside the store (DIR/window.json), not among the game's stored keys:
//   {"x": 100, "y": 80, "width": 540, "height": 960, "fullScreen": false}
// Sizes and positions are screen points of the windowed (not full-screen) window.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace rollmaze {

// A remembered window smaller than this could not show a button one could press.
inline constexpr int kLeastWindowSide = 100;

struct WindowPlacement {
  int x = 0, y = 0;
  int width = 540, height = 960;
  bool fullScreen = false;
};

// The remembered placement; nullopt when there is none. A damaged file (not a regular file, over
// 4 KB, not JSON, a missing or mistyped field, a side outside 100 to 16384) is reported on
// `warnings` and ignored.
std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file, std::ostream& warnings);
// Writes the placement through a temporary file, so that a crash leaves the old file or the new
// one. False, with `error`, when it cannot be written.
bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement, std::string& error);

}  // namespace rollmaze
