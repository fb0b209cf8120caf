#pragma once
// A level as its file gives it (content/levels/NNN.json, described in docs/levels.md): the maze as
// a grid of characters, its look, par time and enemies. Plain data; the play scene builds the
// level's objects from it when the level is played (LevelBuilder).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rollmaze {

// A cell of the grid: column from the left, row from the top, both from 0.
struct LevelCell {
  int32_t column = 0;
  int32_t row = 0;
  friend bool operator==(const LevelCell&, const LevelCell&) = default;
};

struct LevelEnemy {
  enum class Kind { Patrol, Ghost, Roamer, Spawner };
  static constexpr float kDefaultSpeed = 2.0f;  // cells a second

  Kind kind = Kind::Patrol;
  LevelCell from;  // a roamer's or spawner's cell; a patrol's or ghost's first end
  LevelCell to;    // a patrol's or ghost's other end (unused otherwise)
  float speed = kDefaultSpeed;
};

// Two floor cells joined both ways: the ball rolling onto either's middle comes out on the other's.
struct LevelPortal {
  LevelCell from;
  LevelCell to;
};

// A door cell, closed until the ball touches its switch cell.
struct LevelDoor {
  LevelCell switchCell;
  LevelCell door;
};

// A cell the ball may cross only going `way`.
struct LevelGate {
  enum class Way { Up, Down, Left, Right };
  LevelCell at;
  Way way = Way::Up;
};

// A wall block one cell large carried back and forth between two cells of a straight line of
// floor, resting `wait` seconds at each end; it starts at `from`.
struct LevelMover {
  static constexpr float kDefaultSpeed = 1.5f;  // cells a second
  static constexpr float kDefaultWait = 1.0f;   // seconds
  static constexpr float kMaxWait = 60.0f;

  LevelCell from, to;
  float speed = kDefaultSpeed;
  float wait = kDefaultWait;
};

struct LevelLayout {
  static constexpr char kWall = '#', kFloor = '.', kStart = 'S', kFinish = 'F', kCoin = 'C';

  int32_t look = 1;  // 1-based: the page look (colours, finish picture)
  float par = 0;     // seconds within which a win earns the time star; 0: no time star
  std::vector<std::string> grid;  // rows from the top, all of one length
  LevelCell start, finish;
  std::vector<LevelCell> coins;  // row by row
  std::vector<LevelEnemy> enemies;
  std::vector<LevelCell> holes;  // floor cells that send the ball back to the start
  std::vector<LevelPortal> portals;
  std::vector<LevelDoor> doors;
  std::vector<LevelGate> gates;
  std::vector<LevelMover> movers;

  int32_t columns() const { return grid.empty() ? 0 : static_cast<int32_t>(grid[0].size()); }
  int32_t rows() const { return static_cast<int32_t>(grid.size()); }
  bool IsWall(LevelCell cell) const;  // true outside the grid too
};

// Reads a level file's text. Throws SceneError naming `label` (the file), the field ("grid[4]",
// "enemies[1].from") and what is wrong: text that is not JSON (with its line), an unknown or
// missing key, a value of the wrong type or out of range (ContentLimits), a grid that is not a
// closed rectangle of odd sides of known cells with one start and one finish, a finish or coin
// the start cannot reach, an enemy cell outside the grid, a patrol that is not straight or
// crosses a wall, a door's, gate's, hole's or portal's cell ("doors[0].switch", "holes[2]",
// "portals[0].to") that is not a plain floor cell (a wall, the start, the finish, a coin) or that
// an earlier entry already uses, a mover whose line is not straight floor clear of the start, the
// finish, the coins, the other movers' lines and the other keys' cells.
LevelLayout ParseLevelFile(std::string_view text, const std::string& label);

}  // namespace rollmaze
