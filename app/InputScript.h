#pragma once
// InputScript: a parsed --script file. Lines are "FRAME COMMAND ARGS..."; '#' starts a comment,
// blank lines are skipped, frames are 0-based and in non-decreasing order. Commands:
//   touch PHASE X Y [FINGER] | touchw PHASE X Y [FINGER] | tap NAME | back | ad-close | screenshot FILE |
//   state FILE | quit | key down|up NAME | pad down|up BUTTON | pad axis AXIS VALUE |
//   focus lost|gained
// Key, button and axis names are SDL's (checked when the script is read).
// NAME and FILE are the rest of the line (so they may hold spaces). FINGER is 0 (the default, the
// finger of every one-finger line) to TouchInput::kMaxTouches - 1.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TouchInput.h"

namespace rollmaze {

enum class ScriptCommand {
  Touch, TouchWorld, Tap, Back, AdClose, Screenshot, State, Quit, Key, PadButton, PadAxis, Focus
};

struct ScriptLine {
  size_t lineNumber = 0;  // 1-based, in the file
  uint64_t frame = 0;
  ScriptCommand command = ScriptCommand::Quit;
  TouchPhase phase = TouchPhase::Began;  // touch, touchw
  Vec2 point;                            // touch: screen pixels; touchw: world units
  int finger = 0;                        // touch, touchw
  std::string argument;                  // tap: the name; screenshot, state: the file
  bool down = false;                     // key, pad down; focus gained
  int code = 0;                          // key, pad: SDL's key code, button or axis
  float value = 0;                       // pad axis
};

struct InputScript {
  std::string file;  // as given, for messages
  std::vector<ScriptLine> lines;
  // "FILE:LINE: " for messages about a line.
  std::string Where(const ScriptLine& line) const;
};

// Bounds on what a script may hold, far above the generated winning scripts (765 lines, none over
// 101 bytes).
struct ScriptLimits {
  static constexpr size_t kLineBytes = 4096;
  static constexpr size_t kLines = 1'000'000;
};

// Parses script text. Throws UsageError "FILE:LINE: what is wrong" at the first bad line.
InputScript ParseInputScript(std::string_view text, std::string file);
// Reads and parses a script file. Throws UsageError naming the file when it cannot be read.
InputScript LoadInputScript(const std::filesystem::path& path);

}  // namespace rollmaze
