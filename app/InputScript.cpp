/*
 * Turns a text input script into a list of ScriptLine values, wholly checked before it is
 * returned. ParseInputScript splits a string into lines and LoadInputScript reads them from a
 * file; both number the lines from 1 and hand them to AddLine, which drops comments, has a
 * LineParser read the words and appends the result. Any mistake ends the parse with a UsageError
 * naming file and line, so script.file must be set before the first line is parsed.
 */
#include "app/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "app/DecimalText.h"
#include "app/UsageError.h"
#include "platform/BoundedFile.h"
#include "platform/EchoText.h"
#include "platform/sdl/GameKeys.h"

namespace rollmaze {
namespace {

// Has '\r' so that files with CRLF line ends parse alike; '\n' is absent because the text is
// already split into lines.
constexpr std::string_view kSpace = " \t\r\f\v";
// Quoted in the messages for a missing or unknown command, so it has to match the chain of names
// in LineParser::Parse.
constexpr const char* kCommands = "touch, touchw, tap, back, ad-close, screenshot, state, quit, key, pad, focus";

struct PhaseName {
  std::string_view name;
  TouchPhase phase;
};
constexpr std::array<PhaseName, 5> kPhases{{{"began", TouchPhase::Began},
                                            {"moved", TouchPhase::Moved},
                                            {"stationary", TouchPhase::Stationary},
                                            {"ended", TouchPhase::Ended},
                                            {"cancelled", TouchPhase::Cancelled}}};

// The result is a view into the same characters, so it lives only as long as the text behind it;
// all-blank input gives an empty view.
std::string_view Trim(std::string_view s) {
  size_t begin = s.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kSpace) - begin + 1);
}

// Splits off the first word; `s` keeps the trimmed rest.
std::string_view NextWord(std::string_view& s) {
  // "12 tap Play" gives "12" and leaves "tap Play". When nothing is left, both the word and the
  // rest are empty, which is how callers notice a missing argument.
  s = Trim(s);
  size_t end = s.find_first_of(kSpace);
  std::string_view word = s.substr(0, end);
  s = end == std::string_view::npos ? std::string_view() : Trim(s.substr(end));
  return word;
}

// Bytes that would garble a message are shown escaped.
std::string Shown(std::string_view s) {
  std::string out;
  // The unsigned type matters: bytes from 0x80 up pass through unchanged, so UTF-8 names stay
  // readable, and the shift below gives a valid index. A tab, byte 9, becomes "\x09".
  for (unsigned char c : s) {
    if (c >= 0x20 && c != 0x7f) {
      out += char(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Reads the words of one line. Its methods return a checked value or leave through Fail, so no
// caller tests for errors. It keeps a reference to the script, for the file name in messages, and
// must not outlive it.
class LineParser {
 public:
  LineParser(const InputScript& script, size_t number) : script_(script), number_(number) {}

  // noreturn lets the methods that return a value end in Fail with no return after it.
  [[noreturn]] void Fail(const std::string& what) const {
    // `what` echoes words of the line, which may be long or not text at all.
    throw UsageError(script_.file + ":" + std::to_string(number_) + ": " + EchoText(what, 300));
  }

  uint64_t Frame(std::string_view word) const {
    uint64_t frame = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    // Tested first so that a number too big for 64 bits gets its own message; an empty word, "-1"
    // and "12x" fall to the next test.
    if (ec == std::errc::result_out_of_range) Fail("frame '" + Shown(word) + "' is too large");
    if (ec != std::errc() || end != word.data() + word.size())
      Fail("expected a frame number (0, 1, 2, ...) at the start of the line, got '" + Shown(word) + "'");
    return frame;
  }

  TouchPhase Phase(std::string_view word) const {
    for (const PhaseName& p : kPhases)
      if (p.name == word) return p.phase;
    Fail("unknown touch phase '" + Shown(word) + "' (began, moved, stationary, ended, cancelled)");
  }

  float Number(std::string_view word, const char* what) const {
    std::optional<double> v = ParseDecimal(word);
    // The range is tested after narrowing: "1e39" fits a double but becomes infinite as a float.
    if (!v || !std::isfinite(float(*v))) Fail(std::string(what) + " '" + Shown(word) + "' is not a finite number");
    return float(*v);
  }

  void Touch(ScriptLine& line, std::string_view command, std::string_view args) const {
    // The declarators run from left to right, each call taking the next word off `args`. Missing
    // words come back empty, so an empty `y` covers any shortage, and text left in `args` means
    // there are too many. For "began 100 200 1" the finger is "1" and `args` ends empty.
    std::string_view phase = NextWord(args), x = NextWord(args), y = NextWord(args), finger = NextWord(args);
    if (y.empty() || !args.empty()) Fail(std::string(command) + " needs PHASE X Y, or PHASE X Y FINGER");
    line.phase = Phase(phase);
    line.point = {Number(x, "X"), Number(y, "Y")};
    // Without a FINGER word the line keeps the finger number that ScriptLine starts with.
    if (!finger.empty()) line.finger = Finger(finger);
  }

  int Finger(std::string_view word) const {
    int finger = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), finger);
    if (ec != std::errc() || end != word.data() + word.size() || finger < 0 ||
        finger >= static_cast<int>(TouchInput::kMaxTouches))
      Fail("FINGER '" + Shown(word) + "' is not a finger number 0 to " + std::to_string(TouchInput::kMaxTouches - 1));
    return finger;
  }

  // "down" or "up" (or, for focus, "gained" or "lost") as the line's `down`.
  bool UpDown(std::string_view word, std::string_view command, std::string_view downWord,
              std::string_view upWord) const {
    if (word == downWord) return true;
    if (word == upWord) return false;
    Fail(std::string(command) + " needs " + std::string(downWord) + " or " + std::string(upWord) + ", got '" +
         Shown(word) + "'");
  }

  void Key(ScriptLine& line, std::string_view args) const {
    line.command = ScriptCommand::Key;
    std::string_view state = NextWord(args);
    // What follows the state is taken whole as the key name, since SDL has names with a space in
    // them, such as "Left Shift".
    if (args.empty()) Fail("key needs down|up NAME");
    line.down = UpDown(state, "key", "down", "up");
    std::optional<int> code = KeyFromName(std::string(args));
    if (!code) Fail("unknown key '" + Shown(args) + "' (SDL's key names: Up, Down, Left, Right, W, A, S, D, Return, Space, Escape, ...)");
    line.code = *code;
  }

  void Pad(ScriptLine& line, std::string_view args) const {
    // Both forms start with two words, so these are read before the form is known: "axis leftx
    // 0.5" gives state "axis" and name "leftx", with "0.5" still in `args`.
    std::string_view state = NextWord(args), name = NextWord(args);
    if (state == "axis") {
      std::string_view value = NextWord(args);
      // A missing axis name leaves the value empty as well, so this one test covers both.
      if (value.empty() || !args.empty()) Fail("pad axis needs AXIS VALUE");
      std::optional<int> axis = PadAxisFromName(std::string(name));
      if (!axis) Fail("unknown pad axis '" + Shown(name) + "' (leftx, lefty, rightx, righty, ...)");
      line.command = ScriptCommand::PadAxis;
      line.code = *axis;
      line.value = Number(value, "VALUE");
      if (line.value < -1 || line.value > 1) Fail("pad axis VALUE '" + Shown(value) + "' is outside -1 to 1");
      return;
    }
    if (name.empty() || !args.empty()) Fail("pad needs down|up BUTTON or axis AXIS VALUE");
    line.command = ScriptCommand::PadButton;
    line.down = UpDown(state, "pad", "down", "up");
    std::optional<int> button = PadButtonFromName(std::string(name));
    if (!button) Fail("unknown pad button '" + Shown(name) + "' (a, b, x, y, start, dpup, dpdown, dpleft, dpright, ...)");
    line.code = *button;
  }

  // `text` shrinks as words are taken: first the frame, then the command, and what remains is the
  // command's arguments. The two lambdas capture it by reference and so see what is left at the
  // moment they are called.
  ScriptLine Parse(std::string_view text) const {
    ScriptLine line;
    line.lineNumber = number_;
    line.frame = Frame(NextWord(text));
    std::string_view command = NextWord(text);
    if (command.empty()) Fail("missing command after the frame number (" + std::string(kCommands) + ")");
    auto noArguments = [&] {
      if (!text.empty()) Fail(std::string(command) + " takes no arguments, got '" + Shown(text) + "'");
    };
    // Takes the whole remainder and not one word, so object names and file paths may contain
    // spaces.
    auto rest = [&](const char* what) {
      if (text.empty()) Fail(std::string(command) + " needs " + what);
      line.argument = std::string(text);
    };
    if (command == "touch") {
      line.command = ScriptCommand::Touch;
      Touch(line, command, text);
    } else if (command == "touchw") {
      line.command = ScriptCommand::TouchWorld;
      Touch(line, command, text);
    } else if (command == "tap") {
      line.command = ScriptCommand::Tap;
      rest("an object NAME");
    } else if (command == "back") {
      line.command = ScriptCommand::Back;
      noArguments();
    } else if (command == "ad-close") {
      line.command = ScriptCommand::AdClose;
      noArguments();
    } else if (command == "screenshot") {
      line.command = ScriptCommand::Screenshot;
      rest("a FILE to write");
    } else if (command == "state") {
      line.command = ScriptCommand::State;
      rest("a FILE to write");
    } else if (command == "key") {
      Key(line, text);
    } else if (command == "pad") {
      Pad(line, text);
    } else if (command == "focus") {
      line.command = ScriptCommand::Focus;
      std::string_view state = NextWord(text);
      // Called after the state word has been taken, so it refuses only what follows it; a missing
      // state is reported by UpDown.
      noArguments();
      line.down = UpDown(state, "focus", "gained", "lost");
    } else if (command == "quit") {
      line.command = ScriptCommand::Quit;
      noArguments();
    } else {
      Fail("unknown command '" + Shown(command) + "' (" + kCommands + ")");
    }
    return line;
  }

 private:
  const InputScript& script_;
  size_t number_;
};

}  // namespace

// Gives the same "file:line: " prefix that Fail uses, for messages about a line that has already
// been parsed.
std::string InputScript::Where(const ScriptLine& line) const {
  return file + ":" + std::to_string(line.lineNumber) + ": ";
}

namespace {

std::string LongLine() { return "the line is longer than " + std::to_string(ScriptLimits::kLineBytes) + " bytes"; }

// Adds line `number` of the script; comments and blank lines add nothing.
void AddLine(InputScript& script, size_t number, std::string_view raw) {
  // With no '#', find gives npos and substr keeps the whole line. A '#' cuts the line wherever it
  // stands, even inside an argument, so no name or path can contain one.
  std::string_view content = Trim(raw.substr(0, raw.find('#')));
  if (content.empty()) return;
  LineParser parser(script, number);
  // `number` counts blank and comment lines too, so the limit applies to the position in the file,
  // not to the number of commands.
  if (number > ScriptLimits::kLines)
    parser.Fail("the script is longer than " + std::to_string(ScriptLimits::kLines) + " lines");
  ScriptLine line = parser.Parse(content);
  // Comparing with the last line is enough, since those before it are already in order. Equal
  // frames are allowed, so several commands can share a frame; 9 after 10 fails.
  if (!script.lines.empty() && line.frame < script.lines.back().frame)
    parser.Fail("frame " + std::to_string(line.frame) + " comes after frame " +
                std::to_string(script.lines.back().frame) + "; lines must be in non-decreasing frame order");
  script.lines.push_back(std::move(line));
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string file) {
  InputScript script;
  script.file = std::move(file);
  size_t number = 0;
  // The test on `number` makes an empty text count as one blank line. A final newline adds no
  // extra line, because nothing is left after it.
  while (!text.empty() || number == 0) {
    ++number;
    size_t newline = text.find('\n');
    std::string_view raw = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Measured on the raw line, before the comment is cut off, so a long comment counts as well.
    if (raw.size() > ScriptLimits::kLineBytes) LineParser(script, number).Fail(LongLine());
    AddLine(script, number, raw);
  }
  return script;
}

InputScript LoadInputScript(const std::filesystem::path& path) {
  InputScript script;
  script.file = path.string();
  LineFile file(path, ScriptLimits::kLineBytes);
  // The problem is asked for twice: here, before any line is read, and again after the loop, which
  // ends without telling why.
  if (!file.problem().empty()) throw UsageError(path.string() + ": cannot read the script: " + file.problem());
  std::string raw;
  size_t number = 0;
  while (file.Next(raw)) AddLine(script, ++number, raw);
  if (file.longLine()) LineParser(script, number + 1).Fail(LongLine());
  if (!file.problem().empty()) throw UsageError(path.string() + ": cannot read the script: " + file.problem());
  return script;
}

}  // namespace rollmaze
