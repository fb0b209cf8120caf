#pragma once
// WinSummary: on the win panel, what the run earned and why: its time, the level's par and the
// best time kept, and under each of the three stars (finish, all coins, under par) whether this
// run earned it. Missing labels are skipped.

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class TextLabel;

class WinSummary : public Component {
 public:
  static void Describe(Binder<WinSummary>& b);

  Handle<TextLabel> runTime;  // "TIME 12.4"
  Handle<TextLabel> par;  // "PAR 14.7"; "NO PAR" for a level without one
  Handle<TextLabel> best;  // "BEST 11.9"; "BEST -" when none is kept
  std::vector<Handle<TextLabel>> starStates;  // per star: "EARNED" or "MISSED"
  Color earnedColor{0.16f, 0.62f, 0.33f, 1};
  Color missedColor{0.85f, 0.26f, 0.23f, 1};

  // `earned`: finish, all coins, under par. A best of 0 or less counts as none; labels beyond
  // the three stars are left as they are.
  void Show(const std::array<bool, 3>& earned, double seconds, float parSeconds, int bestMilliseconds);
};

}  // namespace rollmaze
