#pragma once
// LevelBuilder: a level object of the play scene that its file fills. The style's markers template
// gives what other components find by name (the start marker "Start", the finish "Finish", the
// ball's rings "OuterClassic", "OuterTime", "OuterEnemy" and the enemy group "Enemies"; a marker
// the level object already has is kept); the file (content/levels/<level>.json) gives the maze,
// its coins and enemies, its look and par, and where the markers stand.
//
// Lifecycle: when the level object is first activated its file is read and checked and the
// level's walls, coins, board, veil and enemies are built, fitted onto the style's board (or at the
// style's followed cell size when fitting would draw them under its least cell); they go with the
// scene. Levels never activated cost nothing but their markers: a scene of many levels loads as
// fast as one of a few.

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

  // A missing style or marker.
  LoadProblem CheckLoaded() const override;
  // Reads the file and builds the level. Throws SceneError naming the file and the field when it
  // cannot be read, is not a level file or asks for a look the style lacks; the scene being loaded
  // then fails like any other content error.
  void OnCreate() override;

  // The level as built, or nullptr before.
  const LevelLayout* layout() const { return layout_ ? &*layout_ : nullptr; }
  // World units a cell, as built; 0 before.
  double scale() const { return scale_; }
  // Whether the grid was built at the style's followed cell size, larger than the board, for the
  // camera to follow the ball over (CameraFollow).
  bool follows() const { return follows_; }
  // Seconds of the time star; 0 when the file gives none or was not read.
  float par() const { return layout_ ? layout_->par : 0.0f; }

 private:
  void CopyMarkers();
  void PlaceMarkers(double scale);
  void BuildObjects(double scale);

  std::optional<LevelLayout> layout_;
  double scale_ = 0;
  bool follows_ = false;
};

}  // namespace rollmaze
