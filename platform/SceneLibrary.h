#pragma once
// SceneLibrary: where scenes and assets come from. Scenes are content/scenes/<Name>.json; the
// launch scene is named in content/content.json ({"launchScene": "MainMenu"}). Tests add scenes
// from strings instead of a folder.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace rollmaze {

class SceneLibrary {
 public:
  // An empty folder path means no folder: only inline scenes, and every asset name is accepted.
  explicit SceneLibrary(std::filesystem::path contentDir = {});

  // A scene given as JSON text; it wins over a file of the same name.
  void AddInline(std::string name, std::string json);

  struct Source {
    std::string label;  // the file name for messages ("scenes/GamePlay.json")
    std::string text;
  };
  // Throws SceneError when there is no such scene, or the file cannot be read or is larger than
  // ContentLimits::kSceneFileBytes.
  Source Read(std::string_view sceneName) const;
  // The text of level file content/levels/<name>.json (or of the level given by SetLevelOverride,
  // whatever the name). Throws SceneError naming the file when the name leaves the folder, there
  // is no such file or it cannot be read or is larger than ContentLimits::kLevelFileBytes.
  Source ReadLevel(std::string_view name) const;
  // A level file as JSON text, for tests; it wins over a file of the same name.
  void AddInlineLevel(std::string name, std::string json);
  // Every level is read from `file` instead (a level played alone, from anywhere).
  void SetLevelOverride(std::filesystem::path file) { levelOverride_ = std::move(file); }
  const std::filesystem::path& levelOverride() const { return levelOverride_; }
  // Whether content/<folder>/<name>.png|.wav|.ttf exists (true without a folder).
  bool AssetExists(std::string_view folder, std::string_view name) const;
  // content.json's launch scene; "MainMenu" when the file or the entry is missing. Throws
  // SceneError naming content.json when it cannot be read, does not parse or the entry is not text.
  std::string LaunchScene() const;
  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  std::filesystem::path contentDir_;
  std::map<std::string, std::string, std::less<>> inline_;
  std::map<std::string, std::string, std::less<>> inlineLevels_;
  std::filesystem::path levelOverride_;
};

}  // namespace rollmaze
