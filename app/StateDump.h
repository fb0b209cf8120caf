#pragma once
// The state dump of the `state FILE` script command: the frame, the scene, the time scale and
// every object of the loaded scene (inactive ones too) in scene order, with its path, name, tag,
// active flags, world position and rotation, local scale, component types, and where they apply
// its label text, sprite, screen rectangle, colliders and body velocity.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace rollmaze {

class Game;

nlohmann::ordered_json StateDump(Game& game);
// The dump as JSON text, one object a line.
std::string StateDumpText(Game& game);
// Writes the dump's text. Throws std::runtime_error naming the file when it cannot.
void WriteStateDump(Game& game, const std::filesystem::path& file);

}  // namespace rollmaze
