#include "platform/SceneError.h"

#include "platform/EchoText.h"

namespace rollmaze {
namespace {

std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                    const std::string& what) {
  // Every part may come from the content: cut to a readable length and made printable.
  std::string text = file.empty() ? "scene" : EchoText(file, 300);
  if (!objectPath.empty()) text += ": object '" + EchoText(objectPath, 300) + "'";
  if (!field.empty()) text += ": field '" + EchoText(field, 200) + "'";
  return text + ": " + EchoText(what, 500);
}

}  // namespace

SceneError::SceneError(const std::string& file, const std::string& objectPath, const std::string& field,
                       const std::string& what)
    : std::runtime_error(Compose(file, objectPath, field, what)) {}

}  // namespace rollmaze
