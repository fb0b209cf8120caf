// Bounded reads: what is read whole, line by line or by its PNG header, and what is refused
// without blocking or reading on.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/BoundedFile.h"

namespace rollmaze {
namespace {

namespace fs = std::filesystem;

// Tables of files are run against ReadRegularFile, CheckRegularFile, LineFile and PngHeaderSize,
// comparing the exact problem text, where an empty string means success. SetUp gives each test a
// scratch folder with a FIFO and a subfolder in it, and Write adds the regular files. The folder
// is named after the process id, so tests in one process share the name and rely on TearDown to
// clear it.
class BoundedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rollmaze-bounded-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // Nothing here opens the FIFO for writing, so a plain blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(BoundedFile, ReadsRegularFilesUpToTheLimitOnly) {
  Write("ten", "0123456789");
  struct Case {
    fs::path file;
    size_t limit;
    std::string problem;  // empty: read whole
  };
  const Case cases[] = {
      {dir_ / "ten", 10, ""},
      {dir_ / "ten", 9, "the file is larger than 9 bytes"},
      {dir_ / "ten", size_t(1) << 20, ""},
      {dir_ / "fifo", 100, "not a regular file"},
      {"/dev/zero", 100, "not a regular file"},
      {dir_ / "folder", 100, "a folder, not a file"},
      {dir_ / "absent", 100, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string() + " " + std::to_string(c.limit));
    // The preset value shows that a refused read leaves the caller's string as it was.
    std::string text = "kept";
    EXPECT_EQ(ReadRegularFile(c.file, c.limit, text), c.problem);
    EXPECT_EQ(text, c.problem.empty() ? "0123456789" : "kept");
    EXPECT_EQ(CheckRegularFile(c.file, c.limit), c.problem);
  }
  fs::resize_file(dir_ / "ten", (uintmax_t(3) << 20) + 1);  // sparse
  EXPECT_EQ(CheckRegularFile(dir_ / "ten", size_t(3) << 20), "the file is larger than 3 MB");
}

TEST_F(BoundedFile, ReadsLinesUpToTheirLimit) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    bool longLine;
  };
  // The limit of 4 leaves out the newline: "four" passes, "five5" ends the reading, and "six" is
  // never returned. A carriage return stays in the line.
  const Case cases[] = {
      {"a\n\nbcd\n", {"a", "", "bcd"}, false},
      {"a\r\nlast", {"a\r", "last"}, false},
      {"four\nfive5\nsix", {"four"}, true},
      {std::string(10'000, '\0'), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20));
    LineFile file(Write("lines", c.bytes), 4);
    std::vector<std::string> lines;
    for (std::string line; file.Next(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(file.longLine(), c.longLine);
    // An overlong line is reported by longLine() alone, not as a problem.
    EXPECT_EQ(file.problem(), "");
  }
  for (const fs::path& bad : {dir_ / "fifo", fs::path("/dev/zero")}) {
    LineFile file(bad, 4);
    std::string line;
    EXPECT_FALSE(file.Next(line)) << bad;
    EXPECT_EQ(file.problem(), "not a regular file") << bad;
  }
}

TEST_F(BoundedFile, ReadsAPngSizeFromItsHeaderAlone) {
  // The length is given because the literal holds zero bytes, and without it the string would end
  // after 8.
  const std::string signature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  struct Case {
    std::string bytes;
    std::string problem;
    int width, height;
  };
  // Width and height are big-endian, so 00 00 ff ff is 65535, while 80 00 00 00 is 2^31, too large
  // for a 32-bit int.
  const Case cases[] = {
      {signature + std::string("\0\0\xff\xff\0\0\xff\xff", 8), "", 65535, 65535},
      {signature + std::string("\0\0\0\x02\0\0\0\x03", 8) + "rest of the file", "", 2, 3},
      {signature + std::string("\x80\0\0\0\0\0\0\x01", 8), "not a PNG file", 0, 0},
      {signature + std::string("\0\0\0\x02", 4), "not a PNG file", 0, 0},
      {"GIF89a" + std::string(30, '\0'), "not a PNG file", 0, 0},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    EXPECT_EQ(PngHeaderSize(Write("picture.png", c.bytes), width, height), c.problem);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  int width = 0, height = 0;
  EXPECT_EQ(PngHeaderSize(dir_ / "fifo", width, height), "not a regular file");
}

}  // namespace
}  // namespace rollmaze
