#pragma once
// The scene objects a level file's maze stands for, as scene-file JSON: the veil, the board, the
// walls (runs of wall cells joined into boxes) and the coins. Positions are in the level's own
// frame (a cell is one unit, the grid centred on the level object).

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "play/LevelFile.h"

namespace rollmaze {

class LevelStyle;

// Where a level's objects sit, and in what look.
struct LevelPlacement {
  double scale = 1;          // world units a cell
  Vec2 levelPosition{};      // the level object's world position
  const LevelStyle* style = nullptr;  // never null
  size_t look = 0;           // 0-based, below style->lookCount()
  bool follows = false;      // the grid is larger than the screen: the veil covers all of it
};

// A cell's centre in the level's frame.
Vec2 CellToLocal(const LevelLayout& level, LevelCell cell);
// The scale that fits the grid onto `board`, rounded to four decimals as the level files' figures.
double FitScale(const LevelLayout& level, Vec2 board);
// FitScale, or, when fitting would draw the cells under `leastCell`, the larger of `followedCell`
// and `leastCell` (rounded alike).
double BuildScale(const LevelLayout& level, Vec2 board, double leastCell, double followedCell);
// Walls as rectangles of cells: horizontal runs of two or more first, then the remaining cells
// joined into vertical runs.
struct WallPiece {
  LevelCell first;
  int32_t width = 1, height = 1;
};
std::vector<WallPiece> WallPieces(const LevelLayout& level);

// [Veil (when the look has one), Board, Walls, Coins].
nlohmann::json MakeMazeObjects(const LevelLayout& level, const LevelPlacement& at);

}  // namespace rollmaze
