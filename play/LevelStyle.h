#pragma once
// LevelStyle: what the play scene's levels share: the board every grid is fitted onto, and the
// page looks a level file picks by number (its "look", from 1).

#include <vector>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;

class LevelStyle : public Component {
 public:
  static void Describe(Binder<LevelStyle>& b);

  Vec2 board{9.0f, 15.6f};        // world units a level's grid is fitted into
  Vec2 screen{11.0f, 19.6f};      // world units a level's veil covers
  std::vector<Color> wallColors;  // by look
  std::vector<Color> boardColors;
  std::vector<Color> veilColors;  // a clear colour: no veil
  std::vector<SpriteRef> finishSprites;

  // The number of looks: the shortest of the four lists.
  size_t lookCount() const;
  // An empty `what` when every list has the same length.
  LoadProblem CheckLoaded() const override;
};

}  // namespace rollmaze
