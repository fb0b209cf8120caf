/*
 * Finds the text of scenes and levels, first among those registered in memory, then in the content
 * folder. File texts are not kept, so each read goes back to the disk. Failures to deliver a text
 * become a SceneError carrying the label or path, while the asset lookup just answers yes or no.
 */
#include "platform/SceneLibrary.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/ContentLimits.h"
#include "platform/SceneError.h"

namespace rollmaze {
namespace {

// Empty when the whole file was read into `text`, otherwise why not.
std::string ReadFile(const std::filesystem::path& path, std::string& text,
                     size_t limit = ContentLimits::kSceneFileBytes) {
  // Checked before opening, since opening a pipe could block and a folder has no content to read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return ec ? ec.message() : "not a regular file";
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return ec.message();
  // A file of exactly `limit` bytes passes. The message rounds down to whole units: a limit of
  // 524288 bytes reads as 512 KB.
  if (size > limit)
    return "the file is larger than " +
           (limit >= (size_t(1) << 20) ? std::to_string(limit >> 20) + " MB" : std::to_string(limit >> 10) + " KB");
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open the file";
  std::ostringstream buffer;
  // An empty file sets the fail bit on `buffer`, not on `in`, so it counts as read, with empty
  // text; the JSON parser is what rejects it.
  buffer << in.rdbuf();
  if (in.bad()) return "cannot read the file";
  text = buffer.str();
  return {};
}

// Whether the file exists; false also when the name is beyond what the file system takes.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Scene and asset names come from content and scripts: keep them inside their folder.
bool SafeName(std::string_view name) {
  // Only a name that is "." or ".." as a whole is refused, so "a..b" passes. A zero byte would end
  // the path early for the file system and cut off the extension.
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != ".." &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

// An empty contentDir means there is no folder: only inline scenes and levels, or an overriding
// level file, can then be read.
SceneLibrary::SceneLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

void SceneLibrary::AddInline(std::string name, std::string json) { inline_[std::move(name)] = std::move(json); }

SceneLibrary::Source SceneLibrary::Read(std::string_view sceneName) const {
  // Inline scenes come before the name check, so their names may hold characters a file name may
  // not, and they hide a file of the same name.
  if (auto it = inline_.find(sceneName); it != inline_.end())
    return {std::string(sceneName) + " (inline scene)", it->second};
  std::string label = "scenes/" + std::string(sceneName) + ".json";
  if (!SafeName(sceneName) || contentDir_.empty())
    throw SceneError(label, "", "", "no scene named '" + std::string(sceneName) + "'");
  Source source{(contentDir_ / label).string(), {}};
  std::error_code ec;
  // With ec set, the existence is unknown rather than denied; ReadFile then reports the system's
  // own reason.
  if (!std::filesystem::exists(contentDir_ / label, ec) && !ec)
    throw SceneError(source.label, "", "", "no scene named '" + std::string(sceneName) + "'");
  if (std::string problem = ReadFile(contentDir_ / label, source.text); !problem.empty())
    throw SceneError(source.label, "", "", problem);
  return source;
}

void SceneLibrary::AddInlineLevel(std::string name, std::string json) {
  inlineLevels_[std::move(name)] = std::move(json);
}

SceneLibrary::Source SceneLibrary::ReadLevel(std::string_view name) const {
  // When set, the override wins over everything: `name` is then not looked at, and inline levels
  // are passed over.
  std::filesystem::path path = levelOverride_;
  if (path.empty()) {
    if (auto it = inlineLevels_.find(name); it != inlineLevels_.end())
      return {"levels/" + std::string(name) + ".json (inline level)", it->second};
    const std::string label = "levels/" + std::string(name) + ".json";
    if (!SafeName(name) || contentDir_.empty()) throw SceneError(label, "", "", "no level named '" + std::string(name) + "'");
    path = contentDir_ / label;
  }
  Source source{path.string(), {}};
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) throw SceneError(source.label, "", "", "no such level file");
  if (std::string problem = ReadFile(path, source.text, ContentLimits::kLevelFileBytes); !problem.empty())
    throw SceneError(source.label, "", "", problem);
  return source;
}

bool SceneLibrary::AssetExists(std::string_view folder, std::string_view name) const {
  // Without a content folder there is nothing to look in, so asset names in inline scenes are
  // accepted unchecked.
  if (contentDir_.empty()) return true;
  if (!SafeName(name)) return false;
  static constexpr const char* kExtensions[] = {".png", ".wav", ".ogg", ".ttf"};
  // Names come without an extension, and the first match is enough, whichever folder is asked
  // about.
  for (const char* ext : kExtensions)
    if (Exists(contentDir_ / folder / (std::string(name) + ext))) return true;
  return false;
}

std::string SceneLibrary::LaunchScene() const {
  // A missing content.json falls back to the default scene, as does one without "launchScene"; one
  // that is present but malformed throws.
  if (contentDir_.empty() || !Exists(contentDir_ / "content.json")) return "MainMenu";
  const std::string label = (contentDir_ / "content.json").string();
  std::string text;
  if (std::string problem = ReadFile(contentDir_ / "content.json", text); !problem.empty())
    throw SceneError(label, "", "", problem);
  // With exceptions turned off, a syntax error gives a discarded value, which has to be tested
  // before any other use.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw SceneError(label, "", "", "invalid JSON");
  // contains() answers false for anything but an object, so without this check a file holding []
  // would quietly start MainMenu.
  if (!json.is_object()) throw SceneError(label, "", "", "expected a JSON object");
  if (!json.contains("launchScene")) return "MainMenu";
  if (!json["launchScene"].is_string()) throw SceneError(label, "", "launchScene", "expected text");
  return json["launchScene"].get<std::string>();
}

}  // namespace rollmaze
