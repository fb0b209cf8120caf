#pragma once
// Runs the real `rollmaze` executable for the tests and reads what it leaves behind.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rollmaze {

struct ProcessResult {
  int status = -1;  // the exit status; -1 when the program did not exit normally (a crash)
  std::string out, err;
  long peakKb = 0;  // the largest memory the run held at once
};

// Runs rollmaze with `args`, standard input from /dev/null. `unsetEnv` names variables taken out
// of the environment (DISPLAY, to run as if there were no display).
ProcessResult RunRollmaze(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv = {});

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
// Script lines (comments dropped) sorted by their frame numbers, keeping the order within a frame.
std::string InFrameOrder(const std::string& script);
// Lines of text without their newlines.
std::vector<std::string> Lines(const std::string& text);
// The drag of level `number` through every coin to the finish, from the generated script
// level<number>_win.script, its frames moved on by `offset`; its own state and quit lines are left out.
std::string LevelDrag(int number, int offset);
// The par in seconds of shipped level `number`, from its level file.
double LevelPar(int number);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
  struct Pixel {
    int r, g, b;
  };
  // (x, y) from the top-left corner.
  Pixel At(int x, int y) const;
  size_t DistinctColours() const;
};
// Reads a PNG; fails the test (empty picture) when it cannot.
Picture ReadPng(const std::filesystem::path& file);
// Writes a PNG of one grey, `width` x `height` pixels.
void WritePng(const std::filesystem::path& file, int width, int height);
// Writes only the start of a PNG, its header claiming `width` x `height` pixels.
void WritePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height);

// A fresh folder per test, removed afterwards; `path(name)` is a file in it.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  // Headless play of `scene` with a data folder in the test's folder, plus `more` options.
  ProcessResult Play(const std::string& scene, std::vector<std::string> more);
  // Writes `text` as a script in the test's folder and plays it.
  ProcessResult PlayScript(const std::string& scene, const std::string& text, std::vector<std::string> more = {});
  // The store in the test's data folder, through `rollmaze prefs`; Stored gives "missing" for an
  // absent key.
  void Store(const std::string& key, const std::string& value);
  std::string Stored(const std::string& key);
  // Plays `text` as a level file: a content error (exit 2) naming the file and holding `named`;
  // `what` tells the case in failures.
  void ExpectBadLevel(const std::string& what, const std::string& text, const std::string& named);
  // A script line writing the state dump `name`.json at `frame`, and that dump read back (a failure
  // and an empty object when it is not a dump).
  std::string Dump(int frame, const std::string& name) const;
  nlohmann::json ReadDump(const std::string& name) const;
  // The dumped object at `objectPath`; a failure and an empty object when the dump has none.
  static nlohmann::json Object(const nlohmann::json& dump, const std::string& objectPath);
  static bool Shown(const nlohmann::json& dump, const std::string& objectPath);

  // A fresh content folder in the test's folder, each shipped file in it a link of its own, so that
  // a test may replace any one of them.
  std::filesystem::path LinkedContent() const;

  std::filesystem::path dir_;
};

inline const std::filesystem::path kContent = ROLLMAZE_CONTENT_DIR;

}  // namespace rollmaze
