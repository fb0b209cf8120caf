#pragma once
// LevelGoals: the goals of the level in play, in the top bar: the level's coins as
// "collected / total" (beside the wallet, which the label "Score" keeps showing), and outside the
// timed mode a clock of the run's time with the level's par beside it (the timed mode shows its
// countdown instead). The clock stops when the level is decided. Missing references are skipped.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class LevelSelection;
class SceneObject;
class TextLabel;

class LevelGoals : public Component {
 public:
  static void Describe(Binder<LevelGoals>& b);

  Handle<TextLabel> coins;  // "1 / 5"
  Handle<SceneObject> clockPanel;  // shown outside the timed mode
  Handle<TextLabel> clock;  // the run's time so far, "12.4"
  Handle<TextLabel> par;  // "PAR 14.7"; "NO PAR" for a level without one
  Handle<LevelSelection> levelSetUp;

  // Counts the level's coins, writes the par and shows the clock panel unless the stored mode is
  // the timed one.
  void OnBegin() override;
  // Refreshes the coins taken and the clock.
  void OnFrame() override;

 private:
  int32_t total_ = 0;
};

}  // namespace rollmaze
