/*
 * Turns the result of a won run into label texts. UI::ShowStars calls Show with values that are
 * already decided, and nothing is computed or stored here beyond the wording and the star colours.
 */
#include "screens/WinSummary.h"

#include <string>

#include "platform/Registry.h"
#include "platform/TextLabel.h"
#include "play/RunTimeText.h"

namespace rollmaze {

namespace {

void Write(const Handle<TextLabel>& label, const std::string& text) {
  if (TextLabel* l = label.get()) l->text = text;
}

}  // namespace

void WinSummary::Describe(Binder<WinSummary>& b) {
  b.Field("runTime", &WinSummary::runTime)
      .Field("par", &WinSummary::par)
      .Field("best", &WinSummary::best)
      .Field("starStates", &WinSummary::starStates)
      .Field("earnedColor", &WinSummary::earnedColor)
      .Field("missedColor", &WinSummary::missedColor);
}

void WinSummary::Show(const std::array<bool, 3>& earned, double seconds, float parSeconds, int bestMilliseconds) {
  Write(runTime, "TIME " + RunTimeText(seconds));
  Write(par, parSeconds > 0 ? "PAR " + RunTimeText(parSeconds) : std::string("NO PAR"));
  // The division is by 1000.0 to keep the fraction: 11900 ms gives 11.9 s, where whole-number
  // division would give 11.
  Write(best, bestMilliseconds > 0 ? "BEST " + RunTimeText(bestMilliseconds / 1000.0) : std::string("BEST -"));
  // Stops at the shorter of the two lists, so a scene with fewer labels than stars works too.
  for (size_t i = 0; i < starStates.size() && i < earned.size(); ++i) {
    TextLabel* label = starStates[i].get();
    if (!label) continue;
    label->text = earned[i] ? "EARNED" : "MISSED";
    label->color = earned[i] ? earnedColor : missedColor;
  }
}

}  // namespace rollmaze
