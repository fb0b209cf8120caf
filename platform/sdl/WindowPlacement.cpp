/*
 * Reads and writes the window's place and size as a JSON object. Loading checks the numbers
 * through Whole and turns a parse or field error into a warning and no result; saving writes a
 * .new file beside the target and renames it over.
 */
#include "platform/sdl/WindowPlacement.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <system_error>

namespace rollmaze {
namespace {

constexpr int kLargest = 16384;

// Throws on a missing field, a value such as 540.0 or one out of range. Reading as long long first
// lets 5000000000 fail the range check instead of being cut to fit int.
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
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty or unopenable file leaves the text empty, which fails the parse below and is warned
  // about, unlike an absent file.
  text << in.rdbuf();
  try {
    nlohmann::json j = nlohmann::json::parse(text.str());
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    WindowPlacement p;
    // Negative positions are allowed, as a screen left of or above the main one has them.
    constexpr int kFar = 1 << 20;
    p.x = Whole(j, "x", -kFar, kFar);
    p.y = Whole(j, "y", -kFar, kFar);
    p.width = Whole(j, "width", 1, kLargest);
    p.height = Whole(j, "height", 1, kLargest);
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
    // The flush makes a failed open or write show here, before the old file is replaced; the end
    // of the block then closes the stream ahead of the rename.
    if (!out.flush()) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace rollmaze
