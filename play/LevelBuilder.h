#pragma once
// LevelBuilder: a level object of the play scene that its file fills. The scene holds what other
// components refer to (the start marker "Start", the finish "Finish", the ball's rings
// "OuterClassic", "OuterTime", "OuterEnemy" and the enemy group "Enemies"); the file
// (content/levels/<level>.json) gives the maze, its coins and enemies, its look and par.
//
// Lifecycle: the file is read and checked when the scene loads (a bad file is a scene error naming
// the file and the field); the level's walls, coins, board, veil and enemies are built when the
// level object is first activated, fitted onto the style's board, and go with the scene. Levels
// never activated cost nothing but their markers.

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "play/LevelFile.h"

namespace rollmaze {

template <class T>
class Binder;
class LevelStyle;

class LevelBuilder : public Component {
 public:
  static void Describe(Binder<LevelBuilder>& b);

  std::string level;          // the file's name in content/levels, without ".json" ("017")
  Handle<LevelStyle> style;   // the board and the looks

  // Reads and checks the file (kept for the build): an unreadable or bad file, a look the style
  // lacks or a missing marker is the problem of field "level" (the message names the file).
  LoadProblem CheckLoaded() const override;
  // Builds the level. Does nothing when the scene's check did not pass (tests that skip it).
  void OnCreate() override;

  // The level as read at load, or nullptr when it was not.
  const LevelLayout* layout() const { return layout_ ? &*layout_ : nullptr; }
  // Seconds of the time star; 0 when the file gives none or was not read.
  float par() const { return layout_ ? layout_->par : 0.0f; }

 private:
  void PlaceMarkers(double scale);
  void BuildObjects(double scale);

  // Filled by the load check, which is the one reading of the file.
  mutable std::optional<LevelLayout> layout_;
};

}  // namespace rollmaze
