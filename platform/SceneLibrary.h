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
  // Whether content/<folder>/<name>.png|.wav|.ttf exists (true without a folder).
  bool AssetExists(std::string_view folder, std::string_view name) const;
  // content.json's launch scene; "MainMenu" when the file or the entry is missing. Throws
  // SceneError naming content.json when it cannot be read, does not parse or the entry is not text.
  std::string LaunchScene() const;
  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  std::filesystem::path contentDir_;
  std::map<std::string, std::string, std::less<>> inline_;
};

}  // namespace rollmaze
