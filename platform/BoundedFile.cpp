#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace rollmaze {
namespace {

std::string TooLarge(size_t maxBytes) {
  return "the file is larger than " +
         (maxBytes % (1 << 20) == 0 ? std::to_string(maxBytes >> 20) + " MB" : std::to_string(maxBytes) + " bytes");
}

// An open descriptor of a regular file of at most `maxBytes`, or -1 with `problem` set. O_NONBLOCK
// keeps a FIFO with no writer from holding the open up; a regular file reads as it would without it.
int OpenRegular(const std::filesystem::path& path, size_t maxBytes, std::string& problem) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return -1;
  }
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    problem = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
  else if (uintmax_t(info.st_size) > maxBytes)
    problem = TooLarge(maxBytes);
  if (!problem.empty()) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads up to `count` bytes; fewer only at the end of the file. -1 on a read error.
ssize_t ReadUpTo(int fd, char* into, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = read(fd, into + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += size_t(got);
  }
  return ssize_t(done);
}

}  // namespace

std::string CheckRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  std::string problem;
  const int fd = OpenRegular(path, maxBytes, problem);
  if (fd >= 0) close(fd);
  return problem;
}

std::string ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& text) {
  std::string problem;
  const int fd = OpenRegular(path, maxBytes, problem);
  if (fd < 0) return problem;
  // Read in pieces, one byte past the limit at most: that byte tells a file that grew since.
  std::string read;
  std::array<char, 1 << 16> piece{};
  ssize_t got = 0;
  while (read.size() <= maxBytes &&
         (got = ReadUpTo(fd, piece.data(), std::min(piece.size(), maxBytes + 1 - read.size()))) > 0)
    read.append(piece.data(), size_t(got));
  const int error = errno;
  close(fd);
  if (got < 0) return std::strerror(error);
  if (read.size() > maxBytes) return TooLarge(maxBytes);
  text = std::move(read);
  return {};
}

std::string PngHeaderSize(const std::filesystem::path& path, int& width, int& height) {
  std::string problem;
  const int fd = OpenRegular(path, SIZE_MAX, problem);
  if (fd < 0) return problem;
  std::array<unsigned char, 24> header{};
  const ssize_t got = ReadUpTo(fd, reinterpret_cast<char*>(header.data()), header.size());
  close(fd);
  constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (got != ssize_t(header.size()) || std::memcmp(header.data(), kSignature, sizeof kSignature) != 0)
    return "not a PNG file";
  const auto word = [&header](size_t at) {
    return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 | header[at + 3];
  };
  // PNG sides are below 2^31.
  if (word(16) > 0x7fffffffu || word(20) > 0x7fffffffu) return "not a PNG file";
  width = int(word(16));
  height = int(word(20));
  return {};
}

LineFile::LineFile(const std::filesystem::path& path, size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {
  const int fd = OpenRegular(path, SIZE_MAX, problem_);
  if (fd < 0) return;
  file_.reset(fdopen(fd, "rb"));
  if (!file_) {
    problem_ = std::strerror(errno);
    close(fd);
  }
}

bool LineFile::Next(std::string& line) {
  if (!file_ || !problem_.empty() || longLine_) return false;
  line.clear();
  for (int c = getc_unlocked(file_.get()); c != EOF; c = getc_unlocked(file_.get())) {
    if (c == '\n') return true;
    if (line.size() == maxLineBytes_) {
      longLine_ = true;
      return false;
    }
    line += char(c);
  }
  if (std::ferror(file_.get())) {
    problem_ = "cannot read the file";
    return false;
  }
  return !line.empty();
}

}  // namespace rollmaze
