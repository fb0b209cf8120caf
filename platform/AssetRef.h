#pragma once
// Names of content files that components refer to. Scene files give the bare name ("ball_03");
// the loader checks that the file exists. An empty name means none.

#include <string>

namespace rollmaze {

struct SpriteRef {  // content/sprites/<name>.png
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

struct SoundRef {  // content/sounds/<name>.wav, or .ogg for music
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const SoundRef&, const SoundRef&) = default;
};

}  // namespace rollmaze
