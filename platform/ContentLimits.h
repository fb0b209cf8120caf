#pragma once
// How much content may ask of the game. docs/limits.md gives each number's reason and how far
// it stands above the shipped scenes.

#include <cstddef>

namespace rollmaze {

struct ContentLimits {
  // A scene file larger than this is not read.
  static constexpr size_t kSceneFileBytes = size_t(256) << 20;
  // Levels of objects below the scene root; the scene tree is walked recursively everywhere.
  static constexpr size_t kNestingDepth = 64;
  // Objects of one scene file, templates included.
  static constexpr size_t kObjectsPerScene = 1'000'000;
  static constexpr size_t kComponentsPerObject = 64;
  static constexpr size_t kCollidersPerObject = 32;
  static constexpr size_t kCollidersPerScene = 1'000'000;
  // Objects that copies (Instantiate) may add to the loaded scene, all alive at once.
  static constexpr size_t kCopiedObjects = 20'000;
  // A collider whose box already meets this many others in the physics world stays out of it:
  // Box2D's cost grows with the cube of a pile.
  static constexpr size_t kCollidersAtOnePlace = 128;
  // A level file (content/levels/NNN.json) larger than this is not read.
  static constexpr size_t kLevelFileBytes = 64 << 10;
  // A level grid's side in cells, border included (odd, at least 3).
  static constexpr int kLevelSideCells = 401;
  static constexpr size_t kLevelEnemies = 256;
  // Entries of each of a level's obstacle lists (doors, gates, holes, portals, movers).
  static constexpr size_t kLevelObstacleEntries = 256;
  // Enemy speeds in cells a second, and par times in seconds.
  static constexpr float kMaxLevelSpeed = 100.0f;
  static constexpr float kMaxParSeconds = 3600.0f;
  // Camera sizes (half the visible height) and sprite sizes, in world units.
  static constexpr float kMinCameraSize = 0.01f;
  static constexpr float kMaxWorldSize = 100'000.0f;
  // Sounds are decoded whole into memory; fonts are read whole by FreeType.
  static constexpr size_t kSoundFileBytes = size_t(64) << 20;
  static constexpr size_t kFontFileBytes = size_t(64) << 20;
  // A picture larger than this, by its header, is not decoded: decoding time grows with its pixels.
  static constexpr int kPictureSide = 20'000;
  static constexpr long long kPicturePixels = 25'000'000;
  // The window icon is scaled down to this before it is set: X refuses a property as large as a
  // 2048-pixel icon and closes the connection.
  static constexpr int kIconSide = 256;
};

}  // namespace rollmaze
