/*
 * Turns a level's grid into the scene-file JSON of its veil, board, walls and coins.
 * MakeMazeObjects puts the list together; wall cells pass through WallPieces first, and
 * CellToLocal places walls and coins in a frame centred on the grid, with y growing upwards.
 * FitScale and BuildScale work out the world units a cell takes, a figure the JSON needs just for
 * the veil, which is sized by the screen.
 */
#include "play/LevelObjects.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "play/LevelStyle.h"

namespace rollmaze {

using nlohmann::json;

namespace {

constexpr int kOrderVeil = -90, kOrderBoard = -50, kOrderWall = 0, kOrderCoin = 4;
// The trigger ends just inside the picture's edge, which lies 0.25 from the middle.
constexpr double kCoinSize = 0.5, kCoinRadius = 0.22;
constexpr double kBoardMargin = 0.3;  // cells the board reaches past the grid

double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

json Position(double x, double y) { return json::array({Round4(x), Round4(y), 0.0}); }

json ColorJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

json Sprite(const std::string& name, double w, double h, int order, const Color* tint) {
  json s = {{"type", "SpriteRenderer"}, {"sprite", name}, {"size", {w, h}}, {"sortingOrder", order}};
  if (tint) s["color"] = ColorJson(*tint);
  return s;
}

json Walls(const LevelLayout& level, const LevelPlacement& at) {
  const Color tint = at.style->wallColors[at.look];
  json walls = json::array();
  int index = 0;
  for (const WallPiece& piece : WallPieces(level)) {
    // A box is placed by its middle: a run of 5 from column 0 of a 5-column grid has its first
    // cell at x -2, so its middle is -2 + 4 / 2 = 0.
    const Vec2 first = CellToLocal(level, piece.first);
    // The piece spans its cells rightwards and downwards (rows grow downwards).
    const double x = first.x + (piece.width - 1) / 2.0, y = first.y - (piece.height - 1) / 2.0;
    const char* image = piece.width > 1 ? "wall_h" : piece.height > 1 ? "wall_v" : "wall";
    walls.push_back({{"name", "Wall" + std::to_string(++index)}, {"tag", "Wall"}, {"position", Position(x, y)},
                     {"components", json::array({Sprite(image, piece.width, piece.height, kOrderWall, &tint),
                                                 {{"type", "BoxCollider2D"}, {"size", {piece.width, piece.height}}}})}});
  }
  return {{"name", "Walls"}, {"children", std::move(walls)}};
}

json Coins(const LevelLayout& level) {
  json coins = json::array();
  int index = 0;
  for (LevelCell cell : level.coins) {
    const Vec2 p = CellToLocal(level, cell);
    coins.push_back({{"name", "Coin" + std::to_string(++index)}, {"tag", "Coin"}, {"position", Position(p.x, p.y)},
                     {"components", json::array({Sprite("coin", kCoinSize, kCoinSize, kOrderCoin, nullptr),
                                                 {{"type", "CircleCollider2D"}, {"radius", kCoinRadius},
                                                  {"isTrigger", true}}})}});
  }
  return {{"name", "Coins"}, {"children", std::move(coins)}};
}

}  // namespace

// With 7 columns and 5 rows, cell (0, 0) lands at (-3, 2) and cell (3, 2) at (0, 0).
Vec2 CellToLocal(const LevelLayout& level, LevelCell cell) {
  return {static_cast<float>(cell.column - (level.columns() - 1) / 2.0),
          static_cast<float>((level.rows() - 1) / 2.0 - cell.row)};
}

double FitScale(const LevelLayout& level, Vec2 board) {
  return Round4(std::min(static_cast<double>(board.x) / level.columns(), static_cast<double>(board.y) / level.rows()));
}

// Both figures are rounded before they are compared, so a fit equal to the least cell to four
// decimals still counts as fitting. A fit of 0.4 under a least of 0.5 gives 0.8 when followedCell
// is 0.8, but 0.5 when it is 0.3.
double BuildScale(const LevelLayout& level, Vec2 board, double leastCell, double followedCell) {
  const double fitted = FitScale(level, board), least = Round4(leastCell);
  return fitted >= least ? fitted : std::max(Round4(followedCell), least);
}

std::vector<WallPiece> WallPieces(const LevelLayout& level) {
  std::vector<WallPiece> pieces;
  std::set<std::pair<int32_t, int32_t>> taken;
  for (int32_t r = 0; r < level.rows(); ++r)
    for (int32_t c = 0; c < level.columns(); ++c) {
      if (!level.IsWall({c, r})) continue;
      // IsWall is true outside the grid too, so without the column bound a run touching the right
      // edge would never end.
      int32_t end = c;
      while (level.IsWall({end + 1, r}) && end + 1 < level.columns()) ++end;
      // A lone cell is not marked as taken, which leaves it to the vertical pass. A ring of 5 by 5
      // gives two rows of width 5, then two columns of height 3.
      if (end > c) {
        pieces.push_back({{c, r}, end - c + 1, 1});
        for (int32_t x = c; x <= end; ++x) taken.insert({x, r});
      }
      c = end;
    }
  for (int32_t c = 0; c < level.columns(); ++c)
    for (int32_t r = 0; r < level.rows(); ++r) {
      if (!level.IsWall({c, r}) || taken.count({c, r})) continue;
      int32_t end = r;
      while (end + 1 < level.rows() && level.IsWall({c, end + 1}) && !taken.count({c, end + 1})) ++end;
      pieces.push_back({{c, r}, 1, end - r + 1});
      r = end;
    }
  return pieces;
}

json MakeMazeObjects(const LevelLayout& level, const LevelPlacement& at) {
  const LevelStyle& style = *at.style;
  json objects = json::array();
  const Color veil = style.veilColors[at.look];
  // Dividing by the scale turns world units into cells: a screen 20 wide at scale 0.5 is 40 cells.
  // A veil that does not follow is also shifted back by the level's own offset, so a level at x 1
  // puts it at -2.
  if (veil.a > 0 && at.follows) {
    // The camera roams over the grid: the veil reaches a screen past every edge.
    objects.push_back({{"name", "Veil"}, {"position", Position(0, 0)},
                       {"components", json::array({Sprite("", level.columns() + style.screen.x / at.scale,
                                                          level.rows() + style.screen.y / at.scale, kOrderVeil,
                                                          &veil)})}});
  } else if (veil.a > 0) {
    // The veil covers the screen, whose centre is the level's position seen from the level.
    objects.push_back({{"name", "Veil"},
                       {"position", Position(-at.levelPosition.x / at.scale, -at.levelPosition.y / at.scale)},
                       {"components", json::array({Sprite("", style.screen.x / at.scale, style.screen.y / at.scale,
                                                          kOrderVeil, &veil)})}});
  }
  // The margin is added to the whole width and height, so 0.15 of a cell shows on each side.
  const Color board = style.boardColors[at.look];
  objects.push_back({{"name", "Board"}, {"position", Position(0, 0)},
                     {"components", json::array({Sprite("", level.columns() + kBoardMargin, level.rows() + kBoardMargin,
                                                        kOrderBoard, &board)})}});
  objects.push_back(Walls(level, at));
  objects.push_back(Coins(level));
  return objects;
}

}  // namespace rollmaze
