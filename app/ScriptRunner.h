#pragma once
// ScriptRunner: plays an InputScript into a running game, frame by frame.
//
// Before a frame runs it gives the game that frame's input lines (touches, taps, the back key,
// keys, pad buttons and axes, focus, closing the shown ad) in file order; a tap begun on the frame
// before ends first. The back key (`back`, Escape, pad B) closes a covering ad first, as the
// window's does. After the frame it takes that frame's screenshots and state dumps in file order,
// and notes a quit.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/InputScript.h"

namespace rollmaze {

class DesktopAds;
class Game;
class SceneObject;

class ScriptRunner {
 public:
  // Writes the frame just drawn as a PNG; throws std::runtime_error naming the file when it cannot.
  using Screenshot = std::function<void(const std::filesystem::path&)>;

  ScriptRunner(InputScript script, Screenshot screenshot);

  // Frames must come in order, each once. Throws UsageError ("FILE:LINE: ...") for a tap whose
  // name matches no object active in the hierarchy, or a world point with no main camera.
  void BeforeFrame(Game& game, DesktopAds& ads, uint64_t frame);
  // Throws std::runtime_error when a screenshot or dump cannot be written.
  void AfterFrame(Game& game);
  bool quitRequested() const { return quit_; }
  // How many lines name `frame` or later ones (they never ran when the run ended before it).
  size_t LinesFrom(uint64_t frame) const;

 private:
  InputScript script_;
  Screenshot screenshot_;
  size_t begin_ = 0, end_ = 0;  // the current frame's lines
  std::optional<std::pair<uint64_t, Vec2>> tapEnd_;
  bool quit_ = false;
};

// Where a tap on the object lands: the centre of its UI rectangle, the canvas point of a label,
// or the main camera's view of a world object. nullopt when there is no camera to see it.
std::optional<Vec2> TapPoint(Game& game, const SceneObject& object);

}  // namespace rollmaze
