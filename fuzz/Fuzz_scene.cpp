// Any scene text loads or fails with a SceneError, and a loaded scene runs a few frames.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameComponents.h"
#include "platform/Game.h"
#include "platform/SceneError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rollmaze;
  static const bool registered = (RegisterGameComponents(), true);
  (void)registered;
  SceneLibrary library;
  library.AddInline("F", std::string(reinterpret_cast<const char*>(data), size));
  Game game(std::move(library), {});
  try {
    game.LoadSceneNow("F");
  } catch (const SceneError&) {
    return 0;
  }
  for (int i = 0; i < 3; ++i) game.RunFrame(1.0f / 60);
  return 0;
}
