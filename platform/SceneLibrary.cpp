#include "platform/SceneLibrary.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/SceneError.h"

namespace rollmaze {
namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Scene and asset names come from content and scripts: keep them inside their folder.
bool SafeName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != ".." &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

SceneLibrary::SceneLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

void SceneLibrary::AddInline(std::string name, std::string json) { inline_[std::move(name)] = std::move(json); }

SceneLibrary::Source SceneLibrary::Read(std::string_view sceneName) const {
  if (auto it = inline_.find(sceneName); it != inline_.end())
    return {std::string(sceneName) + " (inline scene)", it->second};
  std::string label = "scenes/" + std::string(sceneName) + ".json";
  if (!SafeName(sceneName) || contentDir_.empty())
    throw SceneError(label, "", "", "no scene named '" + std::string(sceneName) + "'");
  Source source{(contentDir_ / label).string(), {}};
  if (!std::filesystem::exists(contentDir_ / label))
    throw SceneError(source.label, "", "", "no scene named '" + std::string(sceneName) + "'");
  if (!ReadFile(contentDir_ / label, source.text)) throw SceneError(source.label, "", "", "cannot read the file");
  return source;
}

bool SceneLibrary::AssetExists(std::string_view folder, std::string_view name) const {
  if (contentDir_.empty()) return true;
  if (!SafeName(name)) return false;
  static constexpr const char* kExtensions[] = {".png", ".wav", ".ogg", ".ttf"};
  for (const char* ext : kExtensions)
    if (std::filesystem::exists(contentDir_ / folder / (std::string(name) + ext))) return true;
  return false;
}

std::string SceneLibrary::LaunchScene() const {
  std::string text;
  if (contentDir_.empty() || !ReadFile(contentDir_ / "content.json", text)) return "MainMenu";
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_object() && json.contains("launchScene") && json["launchScene"].is_string())
    return json["launchScene"].get<std::string>();
  return "MainMenu";
}

}  // namespace rollmaze
