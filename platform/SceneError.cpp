#include "platform/SceneError.h"

namespace rollmaze {
namespace {

std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                    const std::string& what) {
  std::string text = file.empty() ? "scene" : file;
  if (!objectPath.empty()) text += ": object '" + objectPath + "'";
  if (!field.empty()) text += ": field '" + field + "'";
  return text + ": " + what;
}

}  // namespace

SceneError::SceneError(const std::string& file, const std::string& objectPath, const std::string& field,
                       const std::string& what)
    : std::runtime_error(Compose(file, objectPath, field, what)) {}

}  // namespace rollmaze
