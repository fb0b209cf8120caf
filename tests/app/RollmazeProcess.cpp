/*
 * Starts the rollmaze executable as a child process, waits for it to end and hands back its exit
 * status, output and peak memory. The fixture's play and store helpers build argument lists for
 * that one runner and point it at the same data folder, so what one run stores a later run in the
 * same test can read. Scripts, levels and state dumps travel as files in the test's temporary
 * folder, which SetUp has to create before any path is used. Dumps are parsed after the process
 * has ended.
 */
#include "app/RollmazeProcess.h"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

extern char** environ;

namespace rollmaze {

// Output goes to temporary files instead of pipes, so a child that prints a lot cannot stall on a
// full pipe while the parent sits in wait4.
ProcessResult RunRollmaze(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv) {
  char outName[] = "/tmp/rollmaze-out-XXXXXX";
  char errName[] = "/tmp/rollmaze-err-XXXXXX";
  int outFd = mkstemp(outName), errFd = mkstemp(errName);
  std::vector<std::string> argStore{ROLLMAZE_EXE};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of argStore, so it must be complete before this loop;
  // adding to it later could move the strings. envStore and envp follow the same rule.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool drop = false;
    // Matching the name with its "=" at position 0 drops DISPLAY=:0 but keeps a variable such as
    // DISPLAY_MODE=1.
    for (const auto& name : unsetEnv) drop = drop || entry.rfind(name + "=", 0) == 0;
    if (!drop) envStore.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  pid_t pid = 0;
  ProcessResult result;
  // posix_spawn returns the error number itself, which is why strerror below is given spawned and
  // not errno. It takes argv[0] as a path and does not search PATH.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, so EINTR means try again. wait4 reports the usage of this
    // one child, so peaks of earlier runs do not mix in.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKb = usage.ru_maxrss;
  } else {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
  }
  close(outFd);
  close(errFd);
  // The files are read afresh by name because outFd and errFd share their offset with the child
  // and would stand at the end of its output.
  result.out = ReadFile(outName);
  result.err = ReadFile(errName);
  unlink(outName);
  unlink(errName);
  return result;
}

// A file that cannot be opened gives an empty string and no test failure, so a caller that cares
// has to check.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b". A carriage return stays on its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lets a test append lines for earlier frames: "20 quit\n5 back\n" becomes "5 back\n20 quit\n".
// Each line kept must start with a number, or std::stoull throws.
std::string InFrameOrder(const std::string& script) {
  std::vector<std::pair<unsigned long long, std::string>> lines;
  for (const std::string& line : Lines(script))
    if (!line.empty() && line[0] != '#') lines.emplace_back(std::stoull(line), line);
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [frame, line] : lines) out += line + "\n";
  return out;
}

Picture::Pixel Picture::At(int x, int y) const {
  // Four bytes per pixel, row by row: in a picture 540 wide, (270, 1) starts at (540 + 270) * 4 =
  // 3240. Nothing checks the range, so x and y must lie inside the picture.
  size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

size_t Picture::DistinctColours() const {
  std::set<uint32_t> colours;
  // Alpha is left out of the key, so pixels that differ in alpha alone count as one colour.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
  return colours.size();
}

Picture ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    ADD_FAILURE() << file << ": not a readable PNG";
    return picture;
  }
  // The format is set between the two read calls: libpng then converts whatever the file holds to
  // 8-bit RGBA, and PNG_IMAGE_SIZE, which depends on the format, gives the right buffer size.
  image.format = PNG_FORMAT_RGBA;
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << file << ": " << image.message;
    return {};
  }
  picture.width = int(image.width);
  picture.height = int(image.height);
  return picture;
}

void WritePng(const std::filesystem::path& file, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  // The fill covers the alpha byte too, so the grey is partly transparent.
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image), 0xc0);
  ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) << file << image.message;
}

void WritePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height) {
  // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
  // The sides follow with the high byte first, so 600 is written as 00 00 02 58.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char(side >> shift & 0xff);
  bytes += std::string("\x08\x06\0\0\0", 5);
  WriteFile(file, bytes);
}

std::filesystem::path AppTest::LinkedContent() const {
  namespace fs = std::filesystem;
  const fs::path content = path("content");
  fs::remove_all(content);
  for (const char* folder : {"scenes", "sprites", "sounds", "fonts"}) {
    fs::create_directories(content / folder);
    // The folders are real and the files in them are links. To replace a file, remove its link
    // first: WriteFile on the link would follow it and overwrite the shipped file.
    for (const fs::directory_entry& file : fs::directory_iterator(kContent / folder))
      fs::create_symlink(file.path(), content / folder / file.path().filename());
  }
  fs::create_symlink(kContent / "content.json", content / "content.json");
  return content;
}

void AppTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rollmaze-app-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so pattern holds the real folder name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
}

void AppTest::TearDown() {
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing out of the test.
  std::filesystem::remove_all(dir_, ec);
}

ProcessResult AppTest::Play(const std::string& scene, std::vector<std::string> more) {
  std::vector<std::string> args{"--headless", "--data-dir", path("data").string(), "--scene", scene};
  args.insert(args.end(), more.begin(), more.end());
  return RunRollmaze(args);
}

void AppTest::ExpectBadLevel(const std::string& what, const std::string& text, const std::string& named) {
  WriteFile(path("bad.json"), text);
  ProcessResult r = Play("GamePlay", {"--level", path("bad.json").string(), "--frames", "2"});
  EXPECT_EQ(r.status, 2) << what << ": " << r.err;
  EXPECT_NE(r.err.find(path("bad.json").string() + ": "), std::string::npos) << what << ": " << r.err;
  EXPECT_NE(r.err.find(named), std::string::npos) << what << ": " << r.err;
}

std::string AppTest::Stored(const std::string& key) {
  ProcessResult r = RunRollmaze({"prefs", "--data-dir", path("data").string(), "get", key});
  // Any non-zero exit reads as "missing", not just an absent key.
  return r.status == 0 ? r.out.substr(0, r.out.find('\n')) : "missing";
}

void AppTest::Store(const std::string& key, const std::string& value) {
  ASSERT_EQ(RunRollmaze({"prefs", "--data-dir", path("data").string(), "set", key, value}).status, 0);
}

std::string LevelDrag(int number, int offset) {
  std::string script = "level" + std::to_string(number) + "_win.script";
  std::istringstream in(ReadFile(std::filesystem::path(ROLLMAZE_SCENE_TOOLS_DIR) / script));
  std::string line, out;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int frame = 0;
    std::string command, rest;
    // Comments and blank lines fail the number read and are skipped along with the other commands.
    if (!(fields >> frame >> command) || command != "touchw") continue;
    std::getline(fields, rest);
    // rest still begins with its space, so none is added after touchw: with offset 100, "12 touchw
    // began 1 2" becomes "112 touchw began 1 2".
    out += std::to_string(frame + offset) + " touchw" + rest + "\n";
  }
  return out;
}

double LevelPar(int number) {
  char name[16];
  // Level 7 is read from 007.json.
  std::snprintf(name, sizeof name, "%03d.json", number);
  const auto level = nlohmann::json::parse(ReadFile(std::filesystem::path(ROLLMAZE_CONTENT_DIR) / "levels" / name));
  return level.at("par").get<double>();
}

ProcessResult AppTest::PlayScript(const std::string& scene, const std::string& text, std::vector<std::string> more) {
  // Each call overwrites the same script.txt, the name that script errors then carry.
  WriteFile(path("script.txt"), text);
  more.insert(more.begin(), {"--script", path("script.txt").string()});
  return Play(scene, more);
}

std::string AppTest::Dump(int frame, const std::string& name) const {
  return std::to_string(frame) + " state " + path(name + ".json").string() + "\n";
}

nlohmann::json AppTest::ReadDump(const std::string& name) const {
  // With exceptions turned off, bad text gives a discarded value. A dump that was never written
  // reads as empty text and ends up there too.
  nlohmann::json dump = nlohmann::json::parse(ReadFile(path(name + ".json")), nullptr, false);
  if (!dump.is_discarded()) return dump;
  ADD_FAILURE() << name << ".json is not a state dump";
  return nlohmann::json::object();
}

nlohmann::json AppTest::Object(const nlohmann::json& dump, const std::string& objectPath) {
  for (const auto& o : dump.value("objects", nlohmann::json::array()))
    if (o.value("path", "") == objectPath) return o;
  ADD_FAILURE() << "no object " << objectPath << " in the dump";
  return nlohmann::json::object();
}

bool AppTest::Shown(const nlohmann::json& dump, const std::string& objectPath) {
  // An object absent from the dump gives false but also records a failure in Object, so
  // EXPECT_FALSE(Shown(...)) cannot pass on a misspelt path.
  return Object(dump, objectPath).value("activeInHierarchy", false);
}

}  // namespace rollmaze
