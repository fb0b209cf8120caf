/*
 * Remembers the window's position, size and full screen state as a small JSON object. Loading
 * treats the file as untrusted input: one missing, mistyped or out of range field discards the
 * whole placement with a warning, while an absent file is silent. Saving writes the same five
 * fields to a neighbouring file and renames it over the old one.
 */
#include "platform/sdl/WindowPlacement.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

#include "platform/BoundedFile.h"

namespace rollmaze {
namespace {

constexpr int kLargest = 16384;
// The file the game writes is under 100 bytes.
constexpr size_t kWindowFileBytes = 4096;

// A missing field makes at() throw too, and the caller catches it all. The range is tested before
// narrowing: 4294968096 would otherwise turn into 800 as a 32-bit int.
int Whole(const nlohmann::json& j, const char* field, int low, int high) {
  const nlohmann::json& v = j.at(field);
  if (!v.is_number_integer()) throw std::invalid_argument(std::string("'") + field + "' is not a whole number");
  long long n = v.get<long long>();
  if (n < low || n > high) throw std::invalid_argument(std::string("'") + field + "' is out of range");
  return int(n);
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file, std::ostream& warnings) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to the
  // read instead of passing for a first start.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  std::string text;
  if (const std::string problem = ReadRegularFile(file, kWindowFileBytes, text); !problem.empty()) {
    warnings << file.string() << ": the remembered window is damaged and is ignored (" << problem << ")\n";
    return std::nullopt;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    WindowPlacement p;
    constexpr int kFar = 1 << 20;
    // Negative positions are valid: a display left of or above the main one has them.
    p.x = Whole(j, "x", -kFar, kFar);
    p.y = Whole(j, "y", -kFar, kFar);
    p.width = Whole(j, "width", kLeastWindowSide, kLargest);
    p.height = Whole(j, "height", kLeastWindowSide, kLargest);
    if (!j.at("fullScreen").is_boolean()) throw std::invalid_argument("'fullScreen' is not true or false");
    p.fullScreen = j.at("fullScreen").get<bool>();
    return p;
  } catch (const std::exception& e) {
    warnings << file.string() << ": the remembered window is damaged and is ignored (" << e.what() << ")\n";
    return std::nullopt;
  }
}

bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p, std::string& error) {
  nlohmann::json j = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullScreen", p.fullScreen}};
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << j.dump() << "\n";
    // Output is buffered, so a failed open or a full disk may show only after the flush. The old
    // file is still untouched here.
    if (!out.flush()) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  // The block above has closed the stream, as Windows does not rename a file held open this way.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace rollmaze
