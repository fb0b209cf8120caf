/*
 * Counts a level's time down in whole seconds and fails the level when it runs out. OnBegin puts
 * the start text into the label, parses it back into minuts and seconds and schedules StartCount,
 * which then works on those numbers and just writes the label. Near the end each tick calls Warn,
 * which records the tick's time, and OnFrame derives the label's pulse from it.
 */
#include "play/TimeCounter.h"

#include <charconv>
#include <iostream>

#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "play/SoundManager.h"
#include "play/StoreKeys.h"
#include "screens/UI.h"

namespace rollmaze {

namespace {

constexpr float kTickSeconds = 1;
constexpr float kPulseGrowth = 0.12f;  // the label's extra scale at a tick
constexpr float kPulseSeconds = 0.35f;  // how long a pulse takes to settle

// Whole piece as non-negative decimal digits, or nothing.
std::optional<int32_t> ParsePiece(std::string_view piece) {
  int32_t value = 0;
  // from_chars would accept a leading minus, so the first character has to be a digit. The end
  // check below then refuses trailing characters, as in "40s", and a number too large for int32_t
  // comes back as an error.
  if (piece.empty() || piece.front() < '0' || piece.front() > '9') return std::nullopt;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

void TimeCounter::Describe(Binder<TimeCounter>& b) {
  // StartCount is bound under the same text that OnBegin passes to ScheduleRepeating, so the two
  // strings have to change together.
  b.Field("time", &TimeCounter::time).Method("StartCount", &TimeCounter::StartCount);
}

// Indices between the ranges, such as 21 or 104, have no entry, and the countdown then starts from
// the text already in the label.
std::optional<std::string_view> TimeCounter::StartText(int32_t levelId) {
  if (levelId >= 0 && levelId <= 4) return "1:40";
  if (levelId == 5 || levelId == 6) return "4:00";
  if (levelId >= 7 && levelId <= 20) return "1:40";
  if (levelId >= 22 && levelId <= 59) return "1:40";
  // Level 90 starts like its neighbours; its old entry had lost the minutes.
  if (levelId >= 60 && levelId <= 103) return "1:00";
  if (levelId == 221) return "1:40";
  return std::nullopt;
}

std::optional<TimeCounter::Clock> TimeCounter::ParseStart(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(colon + 1);
  auto minutes = ParsePiece(text.substr(0, colon));
  // Seconds end at a second colon, so "1:40:7" gives 1 and 40. They are not limited to 59: "1:75"
  // is accepted and counts on to "1:74".
  auto secs = ParsePiece(rest.substr(0, rest.find(':')));
  if (!minutes || !secs || (*minutes == 0 && *secs == 0)) return std::nullopt;
  return Clock{*minutes, *secs};
}

std::string TimeCounter::Format(int32_t minutes, int32_t secs) {
  std::string s = std::to_string(secs);
  return std::to_string(minutes) + (s.size() == 1 ? ":0" : ":") + s;
}

void TimeCounter::SetTime(int32_t levelId) {
  if (auto text = StartText(levelId))
    if (TextLabel* label = time.get()) label->text = std::string(*text);
}

void TimeCounter::OnBegin() {
  // The table text has to be in the label before it is read back below. Without a label the text
  // is empty, fails to parse, and the fallback is counted down unseen.
  SetTime(game().prefs().GetInt(StoreKeys::kLevelID, 0));
  TextLabel* label = time.get();
  std::string text = label ? label->text : std::string();
  auto clock = ParseStart(text);
  if (!clock) {
    std::cerr << "TimeCounter on '" << object().path() << "': start time '" << text
              << "' cannot be counted down; using " << kFallbackStart << "\n";
    if (label) label->text = std::string(kFallbackStart);
    clock = ParseStart(kFallbackStart);
  }
  minuts = clock->minutes;
  seconds = clock->seconds;
  ScheduleRepeating("StartCount", kTickSeconds, kTickSeconds);
}

void TimeCounter::StartCount() {
  // Tested before anything is subtracted, so the label keeps the time at which the level was
  // decided.
  if (UI::LevelDecided()) {
    CancelScheduled();
    return;
  }
  // Borrows a minute: 1:00 becomes 0 and 60, then 0:59 after the subtraction. The clock never
  // enters here at 0:00, because ParseStart refuses that start and the tick that reaches it
  // cancels the schedule.
  if (seconds == 0) {
    minuts -= 1;
    seconds = 60;
  }
  seconds -= 1;
  std::string text = Format(minuts, seconds);
  if (TextLabel* label = time.get()) label->text = text;
  if (int64_t{minuts} * 60 + seconds <= kWarningSeconds) Warn();
  if (text != "0:00") return;
  game().app().Log("Time");
  UI* ui = UI::ui_Intance.get();
  // The fail routine starts only if Decide returns true. The schedule is cancelled either way,
  // even without a UI, or the next tick would go below zero.
  if (ui && ui->Decide(UI::Outcome::Failed)) StartRoutine(ui->Fail(UI::FailReason::TimeUp));
  CancelScheduled();
}

void TimeCounter::Warn() {
  warning_ = true;
  lastTick_ = game().time();
  if (TextLabel* label = time.get()) label->color = warningColor;
  if (SoundManager* sounds = SoundManager::s_instance.get()) sounds->TickSound();
}

void TimeCounter::OnFrame() {
  TextLabel* label = time.get();
  if (!warning_ || !label) return;
  float since = static_cast<float>(game().time() - lastTick_);
  // The swell falls in a straight line: scale 1.12 at the tick, 1.06 after 0.175 seconds, 1 from
  // 0.35 on. The clamp keeps the label from shrinking below its normal size between ticks.
  float swell = UI::LevelDecided() ? 0 : kPulseGrowth * Clamp01(1 - since / kPulseSeconds);
  label->object().SetLocalScale({1 + swell, 1 + swell, 1});
}

}  // namespace rollmaze
