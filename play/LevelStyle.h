#pragma once
// LevelStyle: what the play scene's levels share: the board every grid is fitted onto (down to a
// least cell size; a grid that would be finer is built at the followed cell size), and the page
// looks a level file picks by number (its "look", from 1).

#include <vector>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;

// The objects of a level that other components find by name.
inline constexpr const char* kLevelMarkers[] = {"Start", "Finish", "OuterClassic", "OuterTime", "OuterEnemy", "Enemies"};

class LevelStyle : public Component {
 public:
  static void Describe(Binder<LevelStyle>& b);

  Vec2 board{9.0f, 15.6f};        // world units a level's grid is fitted into
  Vec2 screen{11.0f, 19.6f};      // world units a level's veil covers
  // World units a fitted cell is drawn at least: a grid that fitting onto the board would draw
  // smaller is built larger than the board instead, at `followedCell`, and the camera follows the
  // ball over it. 0: every grid is fitted.
  float leastCell = 0;
  // World units a cell of such a followed maze is drawn at: no maze is seen whole there, so its
  // corridors may be wider than the fitted ones. Below `leastCell` (0 included): at `leastCell`.
  float followedCell = 0;
  std::vector<Color> wallColors;  // by look
  std::vector<Color> boardColors;
  std::vector<Color> veilColors;  // a clear colour: no veil
  std::vector<SpriteRef> finishSprites;
  // A template whose children every built level gets copies of: its markers ("Start", "Finish",
  // "OuterClassic", "OuterTime", "OuterEnemy") and its enemy group ("Enemies").
  Handle<SceneObject> markers;

  // The number of looks: the shortest of the four lists.
  size_t lookCount() const;
  // An empty `what` when the board has a size, every list has the same length and the markers
  // template has every marker.
  LoadProblem CheckLoaded() const override;
};

}  // namespace rollmaze
