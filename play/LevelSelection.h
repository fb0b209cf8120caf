#pragma once
// LevelSelection: turns the play scene, which holds every level at once, into the level stored in
// "LevelID": activates it, dresses the ball with the design in "BallNumber", shows the stored
// mode's decorations and puts the ball on the level's start marker. It also turns a raised win
// flag into one step of the mode's unlock counter.
//
// Stored indices outside the scene's arrays never index outside them: a level index is clamped to
// the scene's levels, a ball index outside the designs falls back to design 0, and a per-level
// entry missing from a shorter array is looked for among the level object's children by its
// marker's name ("Start", "Enemies", "OuterClassic", "OuterTime", "OuterEnemy": a level built from
// its file makes them there), else skipped.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;

class LevelSelection : public Component {
 public:
  static void Describe(Binder<LevelSelection>& b);

  Handle<SceneObject> player;  // the ball, drawn with its design's sprite
  std::vector<Handle<SceneObject>> levels;  // by level index
  std::vector<Handle<SceneObject>> enemy;  // per level: its enemy group, shown in mode 3
  std::vector<SpriteRef> playerBalls;  // by ball index; drawn on player or its first sprite below
  std::vector<SpriteRef> playerBallsOuter;  // by ball index
  std::vector<Handle<SceneObject>> playerBallOuterClassicMode;  // per level
  std::vector<Handle<SceneObject>> playerBallOuterTimeMode;  // per level
  std::vector<Handle<SceneObject>> playerBallOuterEnemiesMode;  // per level
  std::vector<Handle<SceneObject>> pSize;  // per level: the ball's start marker
  // Raised by the win routine of the level screens, consumed by the next OnFrame of any
  // LevelSelection. Belongs to the class and keeps its value across scene loads.
  static inline bool _Targets = false;
  Handle<SceneObject> timeObj;  // the timed mode's time display
  std::vector<float> parTime;  // per level: seconds within which a win earns the time star, for
                               // levels that no file gives
  int32_t levelActive = 0;  // level index used at set-up (clamped to `levels`)
  int32_t ballNumber = 0;  // ball index used at set-up (0 when outside `playerBalls`)
  int32_t currentLevel = 0;  // level index activated at creation (clamped to `levels`)

  // Deactivates every level, then activates the stored one.
  void OnCreate() override;
  // Ball design, the mode's decorations and the ball's start placement.
  void OnBegin() override;
  // Consumes _Targets: raises the mode's unlock counter when the level just won is the highest
  // open one and is a level of this scene, so the counter never passes the number of levels.
  void OnFrame() override;

  // The level index to use for a stored "LevelID": clamped to [0, levelCount - 1]; 0 when there
  // are no levels.
  static int32_t ClampLevel(int32_t stored, size_t levelCount);
  // The par time of level `index` in seconds: its file's when the level is built from one, else
  // the array's; 0 (no time star) when neither has an entry.
  float ParTime(int32_t index) const;

 private:
  void ShowModeDecorations(int32_t mode);
  // The active level's entry of a per-level array, or its child named `name` when the array has
  // no entry for it; nullptr when neither is there.
  SceneObject* Marker(const std::vector<Handle<SceneObject>>& perLevel, std::string_view name) const;
  void PlaceBall();
};

}  // namespace rollmaze
