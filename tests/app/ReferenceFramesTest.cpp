// Every shipped scene, drawn by this build, matches the references rendered by an earlier build
// pixel for pixel (tools/render_references.py makes both).

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using ReferenceFrames = AppTest;

// Renders the scenes afresh with the Python script into the test's own folder, then compares that
// folder with the reference folder, first by PNG names and then picture by picture. A mismatch
// reports how many pixels differ and where the first one is.
const std::filesystem::path kReferences = ROLLMAZE_REFERENCES_DIR;

std::set<std::string> PngNames(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  return names;
}

TEST_F(ReferenceFrames, EveryScenesFramesMatchTheReferences) {
  std::string command = "python3 '" + std::string(ROLLMAZE_TOOLS_DIR) + "/render_references.py' '" +
                        ROLLMAZE_EXE + "' '" + kContent.string() + "' '" + path("now").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::set<std::string> references = PngNames(kReferences);
  // With no references the loop below would compare nothing and pass.
  ASSERT_FALSE(references.empty());
  EXPECT_EQ(PngNames(path("now")), references);
  for (const std::string& name : references) {
    Picture want = ReadPng(kReferences / name), got = ReadPng(path("now") / name);
    // The pixel loop indexes both pictures by the reference's size, so a different size must end
    // the test first.
    ASSERT_EQ(got.width, want.width) << name;
    ASSERT_EQ(got.height, want.height) << name;
    // Only red, green and blue are compared, not alpha. `first` keeps the pixel index of the first
    // mismatch, because `differing++` yields 0 only then. At width 1080, index 2165 is reported as
    // x 5, y 2.
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < want.rgba.size(); i += 4)
      if (want.rgba[i] != got.rgba[i] || want.rgba[i + 1] != got.rgba[i + 1] || want.rgba[i + 2] != got.rgba[i + 2])
        first = differing++ ? first : i / 4;
    EXPECT_EQ(differing, 0u) << name << ": first at x " << first % size_t(want.width) << ", y "
                             << first / size_t(want.width);
  }
}

}  // namespace
}  // namespace rollmaze
