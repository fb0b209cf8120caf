#pragma once
// Where the content (scenes, sprites, sounds, fonts) is found when --content does not say.

#include <filesystem>

namespace rollmaze {

// The first of: "content" beside the executable, "../share/rollmaze/content" from it (an
// installed game), the source tree's content folder. A candidate counts when it has a scenes or
// sprites folder; the source tree's folder is the answer when none does.
std::filesystem::path DefaultContentFolder();

}  // namespace rollmaze
