#pragma once
// Reading files that anyone may have put in the way: only regular files are read (a FIFO, a
// device or a folder is refused without blocking on it), and never more than a limit.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace rollmaze {

// Empty when path is a regular file of at most maxBytes, for a library that opens it by name;
// otherwise what is wrong, as for ReadRegularFile.
std::string CheckRegularFile(const std::filesystem::path& path, size_t maxBytes);

// Reads the whole regular file at path into text. Returns an empty string on success, otherwise
// what is wrong ("not a regular file", "the file is larger than N bytes", the system's message); text is then
// left as it was.
std::string ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& text);

// The size a PNG file's header gives, read without decoding it. Returns an empty string on
// success, otherwise what is wrong (not a regular file, not a PNG, a truncated header).
std::string PngHeaderSize(const std::filesystem::path& path, int& width, int& height);

// A regular file read one line at a time, no line longer than maxLineBytes.
class LineFile {
 public:
  // Opens path; problem() says why not.
  LineFile(const std::filesystem::path& path, size_t maxLineBytes);
  // The next line without its '\n'. False at the end of the file or at a problem: a line longer
  // than the limit (longLine()) or a read error (problem()).
  bool Next(std::string& line);
  const std::string& problem() const { return problem_; }
  bool longLine() const { return longLine_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  size_t maxLineBytes_;
  std::string problem_;
  bool longLine_ = false;
};

}  // namespace rollmaze
