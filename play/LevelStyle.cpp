/*
 * Binds the style's fields for loading and then checks that they fit together, so that one look
 * index can be used in all four look lists.
 */
#include "play/LevelStyle.h"

#include <algorithm>

#include "platform/ContentLimits.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace rollmaze {

namespace {

// The largest grid at the largest cell still fits the world's size.
constexpr NumberRange kCellRange{0, ContentLimits::kMaxWorldSize / ContentLimits::kLevelSideCells};

}  // namespace

void LevelStyle::Describe(Binder<LevelStyle>& b) {
  b.Field("board", &LevelStyle::board)
      .Field("screen", &LevelStyle::screen)
      .Field("leastCell", &LevelStyle::leastCell, kCellRange)
      .Field("followedCell", &LevelStyle::followedCell, kCellRange)
      .Field("wallColors", &LevelStyle::wallColors)
      .Field("boardColors", &LevelStyle::boardColors)
      .Field("veilColors", &LevelStyle::veilColors)
      .Field("finishSprites", &LevelStyle::finishSprites)
      .Field("markers", &LevelStyle::markers);
}

size_t LevelStyle::lookCount() const {
  // The shortest list sets the count, so an index below it is valid in each: lengths 4, 4, 3 and 4
  // give 3.
  return std::min({wallColors.size(), boardColors.size(), veilColors.size(), finishSprites.size()});
}

Component::LoadProblem LevelStyle::CheckLoaded() const {
  if (board.x <= 0 || board.y <= 0) return {"board", "must be above 0 on both sides"};
  const size_t n = wallColors.size();
  if (boardColors.size() != n || veilColors.size() != n || finishSprites.size() != n)
    return {"wallColors", "the four look lists must be of one length"};
  // Must come before the loop, which reads through `markers`.
  if (!markers) return {"markers", "needs the template of a level's markers"};
  // The first missing child ends the check, so one problem is reported at a time.
  for (const char* marker : kLevelMarkers)
    if (!markers->FindChild(marker)) return {"markers", std::string("the template needs a child \"") + marker + "\""};
  // An empty problem means that the style passed.
  return {};
}

}  // namespace rollmaze
