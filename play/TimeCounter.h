#pragma once
// TimeCounter: the timed mode's countdown. Starts from the level's table time (or the label's own
// text for levels without one), ticks once a second of scaled time and, at "0:00", logs "Time",
// decides the level as failed, starts the fail routine and stops. A level decided otherwise (won)
// stops it at its next tick. In the last kWarningSeconds the label turns red, pulses at each tick
// and each tick sounds. It has no mode test: the scene keeps it inactive outside the timed mode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class TextLabel;

class TimeCounter : public Component {
 public:
  static void Describe(Binder<TimeCounter>& b);

  // Start text used when the label's text cannot be counted down (see OnBegin).
  static constexpr std::string_view kFallbackStart = "1:40";
  // From this many seconds left the countdown warns.
  static constexpr int32_t kWarningSeconds = 10;

  Handle<TextLabel> time;  // shows the remaining time as minutes:seconds
  int32_t minuts = 0;
  int32_t seconds = 0;
  Color warningColor{0.9f, 0.16f, 0.16f, 1};

  // Sets the start time from "LevelID" and ticks every second from one second on. A start text
  // that is not "minutes:seconds" in decimal digits with time left to count (empty pieces, signs,
  // letters, "0:00") is replaced by kFallbackStart, with a warning on stderr.
  void OnBegin() override;
  // Writes the level's table start text into the label; an index without an entry (negative ones
  // included) leaves the label as it is.
  void SetTime(int32_t levelId);
  // One tick (called by name every second).
  void StartCount();
  // The warning's pulse: the label swells at each tick and settles within the second. Still while
  // paused (scaled time) and once the level is decided.
  void OnFrame() override;

  // The table's start text for a level index, or nothing when the index has no entry.
  static std::optional<std::string_view> StartText(int32_t levelId);
  // Minutes and seconds of "m:s" (further ":" pieces ignored), or nothing when it does not
  // parse or leaves no time to count.
  struct Clock {
    int32_t minutes;
    int32_t seconds;
  };
  static std::optional<Clock> ParseStart(std::string_view text);
  // "m:ss": minutes unpadded, seconds with one leading zero below 10.
  static std::string Format(int32_t minutes, int32_t seconds);

 private:
  void Warn();

  bool warning_ = false;
  double lastTick_ = 0;  // scaled time of the last tick
};

}  // namespace rollmaze
