/*
 * Builds a CommandLine from argv with CLI11. ParseCommandLine owns the parser and a few local
 * strings; Describe ties the play options either straight to the result's fields or to those
 * strings, with validators that turn away bad text while CLI11 is still parsing. Once the parse
 * succeeds, the strings are converted by the same helpers the validators used, so the second
 * conversion cannot fail. The prefs subcommand takes its own path and leaves the play options
 * unconverted.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>

#include "app/DecimalText.h"
#include "app/UsageError.h"

namespace rollmaze {
namespace {

// The help and error texts spell this limit out as 8192, so they have to change together with it.
constexpr int kMaxScreenSide = 8192;

// A raw string: the line breaks appear in the help as they stand here, and \t, \n and \xNN are
// shown as typed characters instead of being turned into control bytes.
constexpr const char* kFooter =
    R"(Input scripts (--script FILE): lines "FRAME COMMAND ARGS...", '#' starts a comment, frames
0-based and in non-decreasing order. Commands: touch PHASE X Y, touchw PHASE X Y (world point),
tap NAME, back, ad-close, screenshot FILE, state FILE, quit, key down|up NAME, pad down|up BUTTON,
pad axis AXIS VALUE, focus lost|gained. PHASE is began, moved, stationary, ended or cancelled;
screen points are pixels from the bottom-left corner, y up. Key, button and axis names are SDL's
(Up, Return, Escape; a, b, dpup; leftx, lefty). The full contract: docs/command-line.md.

Standard output carries only the game's log lines; everything else goes to standard error.
Exit status: 0 normal end, 2 bad command line, script or content, 1 any other failure.

prefs: list prints "KEY<TAB>VALUE" lines (tab, newline and backslash in keys written as \t, \n,
\\, other control bytes as \xNN); get prints the value (exit 1 when the key is not stored); set
stores a 32-bit integer; reset removes every stored value.)";

// The type of `out` sets the range: 2147483648 fails for an int32_t and "-1" fails for a uint64_t.
// std::from_chars takes neither a leading space nor '+'. For "12x" it stops at the x, so the end
// test fails although `out` already holds 12; callers whose target must survive a failure pass a
// scratch variable.
bool ParseWhole(std::string_view text, auto& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

CLI::Validator WholeCount(const char* what) {
  // CLI11 takes an empty string from a validator as acceptance and other text as the error to
  // print. The lambda keeps only the pointer `what`, so it must be given a string literal or other
  // text that outlives the parser.
  return CLI::Validator(
      [what](std::string& s) -> std::string {
        uint64_t v = 0;
        return ParseWhole(s, v) ? std::string() : std::string("expected ") + what + " (0, 1, 2, ...); got '" + s + "'";
      },
      "N>=0");
}

CLI::Validator FiniteSeconds() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        std::optional<double> v = ParseDecimal(s);
        // ParseDecimal already refuses "nan" and "inf", so the sign test is enough to leave a
        // positive finite step; "0" is refused here.
        if (!v || *v <= 0)
          return "expected seconds per frame greater than 0, e.g. 0.0166667; got '" + s + "'";
        return {};
      },
      "SECONDS>0");
}

// "A<separator>B", two whole numbers from `least` to kMaxScreenSide.
bool ParseSidePair(std::string_view text, char separator, int least, int& a, int& b) {
  // Splits at the first separator, so "1x2x3" leaves "2x3" for the second number and fails there.
  // With "540x960" the separator is at 3 and the halves are "540" and "960".
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  int first = 0, second = 0;
  if (!ParseWhole(text.substr(0, at), first) || !ParseWhole(text.substr(at + 1), second)) return false;
  auto inRange = [least](int v) { return v >= least && v <= kMaxScreenSide; };
  if (!inRange(first) || !inRange(second)) return false;
  // Written only after both numbers have passed, so on failure the caller's values stay as they
  // were.
  a = first;
  b = second;
  return true;
}

// "TOP,BOTTOM" in whole screen pixels.
bool ParseInsets(const std::string& text, SafeInsets& out) {
  int top = 0, bottom = 0;
  if (!ParseSidePair(text, ',', 0, top, bottom)) return false;
  out = {static_cast<float>(top), static_cast<float>(bottom)};
  return true;
}

// CLI11 keeps references to these arguments and writes through them during the parse, so they must
// all outlive app.parse, not just this call.
void Describe(CLI::App& app, CommandLine& out, std::string& size, std::string& network, std::string& ads,
              std::string& dataDir, std::string& insets) {
  PlayOptions& p = out.play;
  app.add_option("--data-dir", dataDir, "Folder of the stored progress (DIR/prefs.sqlite3); created if missing")
      ->type_name("DIR");
  app.add_option("--scene", p.scene, "First scene to load, by its exact name (default: the content's launch scene)")
      ->type_name("NAME");
  app.add_flag("--headless", p.headless, "No window and no sound device; frames are drawn off screen");
  // default_str sets only what the help shows. The value really used when the option is absent is
  // the initial text of `size` in ParseCommandLine, and the two must agree; the same holds for
  // --ads.
  app.add_option("--size", size, "Screen size in pixels")
      ->type_name("WxH")
      ->default_str("540x960")
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            int w = 0, h = 0;
            return ParseScreenSize(s, w, h)
                       ? std::string()
                       : "expected WxH with whole numbers from 1 to 8192, e.g. 540x960; got '" + s + "'";
          },
          "WxH"));
  app.add_option("--fixed-dt", p.fixedDt, "Every frame advances exactly S seconds (default: real time; 1/60 headless)")
      ->type_name("S")
      ->check(FiniteSeconds());
  app.add_option("--frames", p.frames, "Quit after N frames")->type_name("N")->check(WholeCount("a number of frames"));
  app.add_option("--script", p.script, "Scripted input, see below")->type_name("FILE");
  app.add_option("--seed", p.seed, "Seed of the game's random numbers (default: from the clock)")
      ->type_name("N")
      ->check(WholeCount("a whole number"));
  // Has no default text: `network` stays empty when the option is absent, which ParseCommandLine
  // reads as "detect it".
  app.add_option("--network", network, "Network reachability reported to the game (default: detected)")
      ->type_name("on|off")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_option("--ads", ads, "Whether the ad services have ads to give")
      ->type_name("fill|nofill")
      ->default_str("fill")
      ->check(CLI::IsMember({"fill", "nofill"}));
  app.add_option("--content", p.content,
                 "The content folder: scenes, sprites, sounds, fonts (default: the installed one)")
      ->type_name("DIR");
  app.add_option("--level", p.level,
                 "Play this level file alone in \"GamePlay\", in the stored mode; nothing is stored")
      ->type_name("FILE");
  app.add_option("--safe-insets", insets,
                 "Screen pixels at the top and bottom that a phone's notch and home bar cover (default 0,0)")
      ->type_name("TOP,BOTTOM")
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            SafeInsets i;
            return ParseInsets(s, i) ? std::string()
                                     : "expected TOP,BOTTOM in whole pixels from 0 to 8192, e.g. 90,60; got '" + s + "'";
          },
          "TOP,BOTTOM"));
  app.add_flag("--debug-draw", p.debugDraw, "Development view: debug lines and the components' debug drawing");
}

}  // namespace

bool ParseScreenSize(const std::string& text, int& width, int& height) {
  return ParseSidePair(text, 'x', 1, width, height);
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine out;
  CLI::App app{"Rollmaze: steer the ball through the maze to the finish.", "rollmaze"};
  app.set_version_flag("--version", std::string("rollmaze ") + ROLLMAZE_VERSION);
  app.footer(kFooter);
  // The initial values here are the real defaults. An empty string stands for an option that was
  // not given.
  std::string size = "540x960", network, ads = "fill", dataDir, prefsDataDir, value, insets;
  Describe(app, out, size, network, ads, dataDir, insets);

  CLI::App* prefs = app.add_subcommand("prefs", "Read or change the stored progress");
  // The folder is accepted before or after the word prefs, in separate strings, so that the inner
  // one can win over the outer one.
  prefs->add_option("--data-dir", prefsDataDir, "Folder of the stored progress (DIR/prefs.sqlite3)")->type_name("DIR");
  // Exactly one action is needed; a bare "prefs" is a parse error.
  prefs->require_subcommand(1);
  CLI::App* list = prefs->add_subcommand("list", "Every stored key and value");
  CLI::App* get = prefs->add_subcommand("get", "The value stored under KEY");
  // get and set write to the same key field, which works because only one action can be chosen per
  // run.
  get->add_option("KEY", out.prefs.key, "The exact key")->required();
  CLI::App* set = prefs->add_subcommand("set", "Store VALUE under KEY");
  set->add_option("KEY", out.prefs.key, "The exact key")->required();
  set->add_option("VALUE", value, "A whole number from -2147483648 to 2147483647")
      ->required()
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            int32_t v = 0;
            return ParseWhole(s, v) ? std::string()
                                    : "expected a whole number from -2147483648 to 2147483647; got '" + s + "'";
          },
          "INT32"));
  CLI::App* reset = prefs->add_subcommand("reset", "Remove every stored value");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version through ParseError too. exit prints the fitting text and
    // returns 0 for those two and its own nonzero code for a real error; every nonzero code is
    // folded into the single usage status. The mode is still Done, its initial value.
    int status = app.exit(e);
    out.exitStatus = status == 0 ? 0 : int(ExitStatus::Usage);
    return out;
  }

  if (prefs->parsed()) {
    out.mode = CommandLine::Mode::Prefs;
    // With "--data-dir A prefs --data-dir B list" the folder is B; without the inner option it is
    // A.
    out.prefs.dataDir = prefsDataDir.empty() ? dataDir : prefsDataDir;
    if (list->parsed()) out.prefs.action = PrefsAction::List;
    if (get->parsed()) out.prefs.action = PrefsAction::Get;
    if (set->parsed()) {
      out.prefs.action = PrefsAction::Set;
      // The INT32 validator has already accepted this text, so the result needs no test.
      ParseWhole(value, out.prefs.value);
    }
    if (reset->parsed()) out.prefs.action = PrefsAction::Reset;
    return out;
  }
  out.mode = CommandLine::Mode::Play;
  out.play.dataDir = dataDir;
  ParseScreenSize(size, out.play.width, out.play.height);
  // Asks the parser and not the text, because an explicit "--size 540x960" reads the same as the
  // default yet must count as given.
  out.play.sizeGiven = app.count("--size") > 0;
  if (!insets.empty()) ParseInsets(insets, out.play.safeInsets);
  // Left as nullopt when the option is absent, so "off" and "not given" remain distinct.
  if (!network.empty()) out.play.network = network == "on";
  out.play.adsFill = ads != "nofill";
  return out;
}

}  // namespace rollmaze
