// The window's remembered placement file: read back as written, and a damaged one ignored with a
// warning naming the file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/RollmazeProcess.h"
#include "platform/sdl/WindowPlacement.h"

namespace rollmaze {
namespace {

using RememberedWindow = AppTest;

// The negative x and the set fullScreen are chosen so that losing the sign or the flag on the way
// through the file would show.
TEST_F(RememberedWindow, ReadsBackWhatWasWritten) {
  WindowPlacement p{-40, 70, 600, 1000, true};
  std::string error;
  ASSERT_TRUE(SaveWindowPlacement(path("window.json"), p, error)) << error;
  std::ostringstream warnings;
  std::optional<WindowPlacement> read = LoadWindowPlacement(path("window.json"), warnings);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->x, -40);
  EXPECT_EQ(read->y, 70);
  EXPECT_EQ(read->width, 600);
  EXPECT_EQ(read->height, 1000);
  EXPECT_TRUE(read->fullScreen);
  EXPECT_EQ(warnings.str(), "");
  // An absent file is not damage. The stream is still the one from the first load, so the check
  // below shows that neither load warned.
  EXPECT_FALSE(LoadWindowPlacement(path("absent.json"), warnings));
  EXPECT_EQ(warnings.str(), "");
}

// The JSON cases cover a missing key, a wrong type, a size of zero or too small, a fraction and a
// height that does not fit 32 bits. Width 99 is refused while 600 is accepted above, so the
// smallest width allowed lies between them.
TEST_F(RememberedWindow, DamagedFilesAreIgnoredWithAWarning) {
  const char* damaged[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"x": 1, "y": 2, "width": 600, "height": 900})",
      R"({"x": 1, "y": 2, "width": "600", "height": 900, "fullScreen": false})",
      R"({"x": 1, "y": 2, "width": 0, "height": 900, "fullScreen": false})",
      R"({"x": 1, "y": 2, "width": 1, "height": 1, "fullScreen": false})",
      R"({"x": 1, "y": 2, "width": 99, "height": 900, "fullScreen": false})",
      R"({"x": 1, "y": 2, "width": 600, "height": 99999999999, "fullScreen": false})",
      R"({"x": 1.5, "y": 2, "width": 600, "height": 900, "fullScreen": false})",
      R"({"x": 1, "y": 2, "width": 600, "height": 900, "fullScreen": 1})",
  };
  for (const char* text : damaged) {
    WriteFile(path("window.json"), text);
    std::ostringstream warnings;
    EXPECT_FALSE(LoadWindowPlacement(path("window.json"), warnings)) << text;
    EXPECT_NE(warnings.str().find(path("window.json").string() + ": the remembered window is damaged"),
              std::string::npos)
        << text << " -> " << warnings.str();
  }
}

TEST_F(RememberedWindow, FilesThatAreNotSmallRegularFilesAreIgnoredWithoutBlocking) {
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder"));
  std::filesystem::create_symlink("/dev/zero", path("device"));
  {
    std::ofstream huge(path("huge"), std::ios::binary);
    // The file begins with a complete, valid placement, so a reader that stopped after the first
    // object would wrongly accept it.
    huge << R"({"x": 1, "y": 2, "width": 600, "height": 900, "fullScreen": false})";
    // Seeking to 2^30 - 1 and writing one byte makes the file exactly 1 GiB without writing the
    // gap, which reads back as zeros.
    huge.seekp((std::streamoff(1) << 30) - 1);
    huge.put(' ');
  }
  const std::pair<const char*, const char*> cases[] = {
      {"fifo", "not a regular file"},
      {"folder", "a folder"},
      {"device", "not a regular file"},
      {"huge", "larger than 4096 bytes"},
  };
  for (const auto& [name, fault] : cases) {
    std::ostringstream warnings;
    EXPECT_FALSE(LoadWindowPlacement(path(name), warnings)) << name;
    EXPECT_NE(warnings.str().find(path(name).string() + ": the remembered window is damaged"), std::string::npos)
        << warnings.str();
    EXPECT_NE(warnings.str().find(fault), std::string::npos) << warnings.str();
  }
}

}  // namespace
}  // namespace rollmaze
