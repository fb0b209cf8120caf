#pragma once
// The command line of `rollmaze`, parsed with CLI11:
//   rollmaze [options]                                   play
//   rollmaze prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/SafeInsets.h"

namespace rollmaze {

struct PlayOptions {
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::string scene;              // empty: the content's launch scene
  bool headless = false;
  int width = 540, height = 960;
  bool sizeGiven = false;  // --size was on the command line (it then wins over the remembered window)
  std::optional<double> fixedDt;  // seconds per frame
  std::optional<uint64_t> frames;
  std::filesystem::path script;  // empty: none
  std::optional<uint64_t> seed;
  std::optional<bool> network;  // nullopt: detected
  bool adsFill = true;
  std::filesystem::path content;  // empty: the installed content
  std::filesystem::path level;    // empty: the content's levels; else this level file, played alone
  bool debugDraw = false;
  SafeInsets safeInsets;  // the screen strips a phone would cover, for trying a phone's shape
};

enum class PrefsAction { List, Get, Set, Reset };

struct PrefsOptions {
  std::filesystem::path dataDir;  // empty: the per-user data folder
  PrefsAction action = PrefsAction::List;
  std::string key;
  int32_t value = 0;
};

struct CommandLine {
  enum class Mode { Done, Play, Prefs };
  Mode mode = Mode::Done;
  int exitStatus = 0;  // for Done: help or version shown (0), or a bad command line (2)
  PlayOptions play;
  PrefsOptions prefs;
};

// Parses the arguments. --help and --version print to stdout; a bad command line prints what is
// wrong to stderr; both come back as Mode::Done with the status to exit with.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// "WxH" with both in 1..8192; false for anything else.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace rollmaze
