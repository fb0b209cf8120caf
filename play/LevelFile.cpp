/*
 * Parses a level file's text into a LevelLayout or throws a SceneError that names the first field
 * found at fault. The grid comes first, since later cells are checked against its size and walls;
 * then the finish and the coins must be reachable, and only then are the optional lists read.
 * Doors, holes, gates, portals and movers share one CellClaims, so no two of their entries can use
 * the same cell; enemies are read last and claim nothing. The helpers report through Reader::Fail,
 * which never returns, so code after a check can rely on it having passed.
 */
#include "play/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/ContentLimits.h"
#include "platform/SceneError.h"

namespace rollmaze {

using nlohmann::json;

bool LevelLayout::IsWall(LevelCell cell) const {
  // Outside counts as wall, which lets the searches and line walks below probe neighbours without
  // their own bounds test. The test also has to precede the casts, where a row of -1 would become
  // a huge index.
  if (cell.row < 0 || cell.row >= rows() || cell.column < 0 || cell.column >= columns()) return true;
  return grid[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)] == kWall;
}

namespace {

// Converts single JSON values with type and range checks, and gives every error the file's label
// and a field path such as "gates[2].way".
class Reader {
 public:
  explicit Reader(const std::string& label) : label_(label) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw SceneError(label_, "", field, what);
  }

  json Parse(std::string_view text) const {
    try {
      // The parse_error handler stands before the one for its base class json::exception; in the
      // other order the line number would be lost.
      return json::parse(text);
    } catch (const json::parse_error& e) {
      Fail("", "invalid JSON at line " + std::to_string(LineOf(text, e.byte)) + ": " + e.what());
    } catch (const json::exception& e) {
      Fail("", std::string("invalid JSON: ") + e.what());
    }
  }

  float Number(const json& j, const std::string& field, float low, float high) const {
    if (!j.is_number()) Fail(field, "expected a number");
    double v = j.get<double>();
    // The range is tested on the double, before narrowing to float. The float bound 0.01f widens
    // to slightly less than 0.01, so a file's 0.01 is accepted.
    if (!std::isfinite(v) || v < low || v > high)
      Fail(field, "must be from " + Text(low) + " to " + Text(high));
    return static_cast<float>(v);
  }

  int32_t Whole(const json& j, const std::string& field, int32_t low, int32_t high) const {
    // A number written as 3.0 is refused, because the JSON library stores it as floating point.
    // The comparison is done in 64 bits: 4294967297 fails the range here, whereas narrowed first
    // it would turn into 1.
    if (!j.is_number_integer()) Fail(field, "expected a whole number");
    auto v = j.get<int64_t>();
    if (v < low || v > high) Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int32_t>(v);
  }

  // The file gives the column first while the grid is indexed by row first: [3, 1] is grid[1][3].
  // The level's grid must already be filled, since its size supplies the bounds.
  LevelCell Cell(const json& j, const std::string& field, const LevelLayout& level) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
      Fail(field, "expected a cell [column, row]");
    auto column = j[0].get<int64_t>(), row = j[1].get<int64_t>();
    if (column < 0 || column >= level.columns() || row < 0 || row >= level.rows())
      Fail(field, "cell [" + std::to_string(column) + ", " + std::to_string(row) + "] is outside the " +
                      std::to_string(level.columns()) + " x " + std::to_string(level.rows()) + " grid");
    return {static_cast<int32_t>(column), static_cast<int32_t>(row)};
  }

 private:
  static size_t LineOf(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
  }
  static std::string Text(float v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals: "0.010000" becomes "0.01", and "30.000000" becomes "30."
    // and then "30". The search stops at the point, so zeros of the whole part stay.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }

  // A reference, not a copy: the label given to the constructor must outlive the Reader.
  const std::string& label_;
};

std::string Where(LevelCell cell) {
  return "[" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + "]";
}

void ReadGrid(const Reader& r, const json& j, LevelLayout& level) {
  constexpr int kSide = ContentLimits::kLevelSideCells;
  if (!j.is_array() || j.empty()) r.Fail("grid", "expected a list of rows");
  if (j.size() > kSide) r.Fail("grid", "more than " + std::to_string(kSide) + " rows");
  bool started = false, finished = false;
  for (size_t row = 0; row < j.size(); ++row) {
    const std::string field = "grid[" + std::to_string(row) + "]";
    if (!j[row].is_string()) r.Fail(field, "expected a row of text");
    std::string line = j[row].get<std::string>();
    if (line.size() > kSide) r.Fail(field, "more than " + std::to_string(kSide) + " columns");
    // From the second row on, grid[0] exists, because each accepted row is appended at the end of
    // its pass.
    if (row > 0 && line.size() != level.grid[0].size())
      r.Fail(field, "the row has " + std::to_string(line.size()) + " cells, the first " +
                        std::to_string(level.grid[0].size()));
    for (size_t column = 0; column < line.size(); ++column) {
      const char c = line[column];
      const LevelCell cell{static_cast<int32_t>(column), static_cast<int32_t>(row)};
      const bool border = row == 0 || row + 1 == j.size() || column == 0 || column + 1 == line.size();
      // This comes before the cell's kind is looked at, so the start, the finish and the coins
      // always lie inside the border.
      if (border && c != LevelLayout::kWall) r.Fail(field, "column " + std::to_string(column) + ": the border must be wall");
      if (c == LevelLayout::kStart) {
        if (started) r.Fail(field, "column " + std::to_string(column) + ": a second start");
        started = true, level.start = cell;
      } else if (c == LevelLayout::kFinish) {
        if (finished) r.Fail(field, "column " + std::to_string(column) + ": a second finish");
        finished = true, level.finish = cell;
      } else if (c == LevelLayout::kCoin) {
        level.coins.push_back(cell);
      } else if (c != LevelLayout::kWall && c != LevelLayout::kFloor) {
        r.Fail(field, "column " + std::to_string(column) + ": unknown cell (walls '#', floor '.', start 'S', "
                      "finish 'F', coins 'C')");
      }
    }
    level.grid.push_back(std::move(line));
  }
  // Rows of empty strings get through the loop without a single cell being checked and are stopped
  // here by the least size. A 5 x 7 grid passes; 6 x 7 does not.
  if (level.rows() < 3 || level.columns() < 3 || level.rows() % 2 == 0 || level.columns() % 2 == 0)
    r.Fail("grid", "the grid must be a rectangle of odd sides, at least 3 x 3");
  if (!started) r.Fail("grid", "no start 'S'");
  if (!finished) r.Fail("grid", "no finish 'F'");
}

// Every floor cell the start reaches through side-by-side steps.
std::vector<bool> Reachable(const LevelLayout& level) {
  // A breadth-first search over a flat array, row after row: with 5 columns, column 3 of row 1 has
  // index 1 * 5 + 3 = 8. The start must have been found before this runs.
  std::vector<bool> seen(static_cast<size_t>(level.rows() * level.columns()), false);
  auto index = [&](LevelCell c) { return static_cast<size_t>(c.row * level.columns() + c.column); };
  std::deque<LevelCell> queue{level.start};
  seen[index(level.start)] = true;
  while (!queue.empty()) {
    LevelCell at = queue.front();
    queue.pop_front();
    for (LevelCell next : {LevelCell{at.column + 1, at.row}, LevelCell{at.column - 1, at.row},
                           LevelCell{at.column, at.row + 1}, LevelCell{at.column, at.row - 1}}) {
      // IsWall has to be asked first: it rejects cells outside the grid, for which the index into
      // `seen` would be wrong.
      if (level.IsWall(next) || seen[index(next)]) continue;
      // Marked when queued rather than when taken out, so a cell reached from two sides enters the
      // queue only once.
      seen[index(next)] = true;
      queue.push_back(next);
    }
  }
  return seen;
}

// Only walls block the way in this check. Doors, gates, holes and movers are read afterwards and
// have no influence on it.
void CheckReachable(const Reader& r, const LevelLayout& level) {
  const std::vector<bool> seen = Reachable(level);
  auto reached = [&](LevelCell c) { return seen[static_cast<size_t>(c.row * level.columns() + c.column)]; };
  if (!reached(level.finish)) r.Fail("grid", "the start cannot reach the finish " + Where(level.finish));
  for (LevelCell coin : level.coins)
    if (!reached(coin)) r.Fail("grid", "the start cannot reach the coin at " + Where(coin));
}

LevelEnemy::Kind ReadKind(const Reader& r, const json& j, const std::string& field) {
  static constexpr std::pair<std::string_view, LevelEnemy::Kind> kKinds[] = {
      {"patrol", LevelEnemy::Kind::Patrol}, {"ghost", LevelEnemy::Kind::Ghost},
      {"roamer", LevelEnemy::Kind::Roamer}, {"spawner", LevelEnemy::Kind::Spawner}};
  // get<std::string> on another JSON type would throw the library's own exception instead of a
  // SceneError, so the type is tested first; names must match exactly, in lower case.
  if (j.is_string())
    for (auto [name, kind] : kKinds)
      if (j.get<std::string>() == name) return kind;
  r.Fail(field, "expected \"patrol\", \"ghost\", \"roamer\" or \"spawner\"");
}

void CheckLine(const Reader& r, const LevelEnemy& e, const LevelLayout& level, const std::string& field) {
  if (e.from.column != e.to.column && e.from.row != e.to.row) r.Fail(field, "the line must be straight");
  if (e.from == e.to) r.Fail(field, "the line has no length");
  // One cell toward the end: from [1, 3] to [4, 3] the step is {1, 0} and the walk visits columns
  // 1, 2, 3 and 4. Since the line is known to be straight, the walk lands exactly on `to`.
  const LevelCell step{e.to.column > e.from.column ? 1 : e.to.column < e.from.column ? -1 : 0,
                       e.to.row > e.from.row ? 1 : e.to.row < e.from.row ? -1 : 0};
  // The return follows the shape checks, so a ghost's line must be straight and have a length too,
  // but its cells, ends included, may be walls.
  if (e.kind == LevelEnemy::Kind::Ghost) return;  // a ghost floats across walls
  for (LevelCell c = e.from;; c = {c.column + step.column, c.row + step.row}) {
    if (level.IsWall(c)) r.Fail(field, "the patrol crosses the wall at " + Where(c));
    if (c == e.to) break;
  }
}

LevelEnemy ReadEnemy(const Reader& r, const json& j, const std::string& at, const LevelLayout& level) {
  if (!j.is_object()) r.Fail(at, "expected an enemy object");
  if (!j.contains("kind")) r.Fail(at + ".kind", "missing");
  LevelEnemy e;
  // The kind is read ahead of the loop because it decides which keys are allowed, wherever "kind"
  // stands in the object.
  e.kind = ReadKind(r, j["kind"], at + ".kind");
  const bool line = e.kind == LevelEnemy::Kind::Patrol || e.kind == LevelEnemy::Kind::Ghost;
  // A roamer or spawner has a single cell, "at", which is stored in `from`; `to` keeps its
  // default. Without "speed" the default of LevelEnemy stays.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string field = at + "." + it.key();
    if (it.key() == "kind") continue;
    if (it.key() == "speed") e.speed = r.Number(it.value(), field, 0.01f, ContentLimits::kMaxLevelSpeed);
    else if (line && it.key() == "from") e.from = r.Cell(it.value(), field, level);
    else if (line && it.key() == "to") e.to = r.Cell(it.value(), field, level);
    else if (!line && it.key() == "at") e.from = r.Cell(it.value(), field, level);
    else r.Fail(field, "unknown key for this kind of enemy");
  }
  static constexpr const char* kLineKeys[] = {"from", "to"};
  static constexpr const char* kCellKeys[] = {"at"};
  // The spans give the two arrays, which differ in length, one common type for the conditional.
  for (const char* key : line ? std::span<const char* const>(kLineKeys) : std::span<const char* const>(kCellKeys))
    if (!j.contains(key)) r.Fail(at + "." + key, "missing");
  if (line) CheckLine(r, e, level, at);
  else if (level.IsWall(e.from)) r.Fail(at + ".at", "the cell " + Where(e.from) + " is a wall");
  return e;
}

// The cells the ideas' entries stand on: each plain floor, and serving one entry.
class CellClaims {
 public:
  // Takes `cell` for the entry named `field`; fails at `field` when the cell is not plain floor
  // or another entry has taken it.
  void Claim(const Reader& r, const LevelLayout& level, LevelCell cell, const std::string& field) {
    const std::string at = "the cell " + Where(cell);
    if (level.IsWall(cell)) r.Fail(field, at + " is a wall");
    if (cell == level.start) r.Fail(field, at + " is the start");
    if (cell == level.finish) r.Fail(field, at + " is the finish");
    if (std::find(level.coins.begin(), level.coins.end(), cell) != level.coins.end())
      r.Fail(field, at + " holds a coin");
    // emplace leaves an existing entry in place, so on a clash `it` points to the earlier claim. A
    // hole on the switch of the first door fails at "holes[0]" with "is taken by doors[0].switch".
    auto [it, added] = taken_.emplace(std::pair{cell.column, cell.row}, field);
    if (!added) r.Fail(field, at + " is taken by " + it->second);
  }

 private:
  // Maps (column, row) to the field that claimed the cell, kept for the error text.
  std::map<std::pair<int32_t, int32_t>, std::string> taken_;
};

// The cell `j`, read and claimed for `field`.
LevelCell ClaimedCell(const Reader& r, const LevelLayout& level, CellClaims& claims, const json& j,
                      const std::string& field) {
  // The bounds check runs first, so a cell off the grid is reported as outside; Claim alone would
  // call it a wall.
  const LevelCell cell = r.Cell(j, field, level);
  claims.Claim(r, level, cell, field);
  return cell;
}

// The list under `key`, at most ContentLimits::kLevelObstacleEntries long; empty when absent.
std::vector<json> ObstacleList(const Reader& r, const json& doc, const std::string& key) {
  // Looking up an absent key in a const json object is not allowed, so this test must come before
  // doc[key].
  if (!doc.contains(key)) return {};
  const json& list = doc[key];
  if (!list.is_array()) r.Fail(key, "expected a list");
  if (list.size() > ContentLimits::kLevelObstacleEntries)
    r.Fail(key, "more than " + std::to_string(ContentLimits::kLevelObstacleEntries) + " entries");
  return {list.begin(), list.end()};
}

// The entries under `key` (none when it is absent), each an object with every one of `required`
// and nothing but them and `optional`.
std::vector<json> Entries(const Reader& r, const json& doc, const std::string& key,
                          std::span<const char* const> required, std::span<const char* const> optional = {}) {
  const std::vector<json> list = ObstacleList(r, doc, key);
  const auto known = [&](const std::string& k) {
    const auto is = [&](const char* name) { return k == name; };
    return std::any_of(required.begin(), required.end(), is) || std::any_of(optional.begin(), optional.end(), is);
  };
  std::string names;
  for (auto keys : {required, optional})
    for (const char* k : keys) names += std::string(names.empty() ? "" : ", ") + k;
  // Unknown keys are looked for before absent ones, so a misspelt "swich" is named itself. The
  // whole list is checked before the caller claims a cell: a malformed third entry is reported
  // ahead of a cell clash in the first.
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = key + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) r.Fail(at, "expected an object");
    for (auto it = list[i].begin(); it != list[i].end(); ++it)
      if (!known(it.key())) r.Fail(at + "." + it.key(), "unknown key (" + names + ")");
    for (const char* k : required)
      if (!list[i].contains(k)) r.Fail(at + "." + k, "missing");
  }
  return list;
}

void ReadDoors(const Reader& r, const json& doc, LevelLayout& level, CellClaims& claims) {
  static constexpr const char* kKeys[] = {"switch", "door"};
  const std::vector<json> entries = Entries(r, doc, "doors", kKeys);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string at = "doors[" + std::to_string(i) + "]";
    // The switch is claimed before its door, so an entry that puts both on one cell fails at
    // ".door".
    const LevelCell switchCell = ClaimedCell(r, level, claims, entries[i]["switch"], at + ".switch");
    level.doors.push_back({switchCell, ClaimedCell(r, level, claims, entries[i]["door"], at + ".door")});
  }
}

void ReadGates(const Reader& r, const json& doc, LevelLayout& level, CellClaims& claims) {
  static constexpr const char* kKeys[] = {"at", "way"};
  static constexpr std::pair<std::string_view, LevelGate::Way> kWays[] = {
      {"up", LevelGate::Way::Up}, {"down", LevelGate::Way::Down},
      {"left", LevelGate::Way::Left}, {"right", LevelGate::Way::Right}};
  const std::vector<json> entries = Entries(r, doc, "gates", kKeys);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string at = "gates[" + std::to_string(i) + "]";
    LevelGate g;
    g.at = ClaimedCell(r, level, claims, entries[i]["at"], at + ".at");
    const json& way = entries[i]["way"];
    // The type test inside the lambda guards get<std::string>; a value that is not text matches no
    // way and ends in the same error as an unknown word.
    const auto found = std::find_if(std::begin(kWays), std::end(kWays),
                                    [&](const auto& w) { return way.is_string() && way.get<std::string>() == w.first; });
    if (found == std::end(kWays)) r.Fail(at + ".way", "expected \"up\", \"down\", \"left\" or \"right\"");
    g.way = found->second;
    level.gates.push_back(g);
  }
}

void ReadHoles(const Reader& r, const json& doc, LevelLayout& level, CellClaims& claims) {
  // Each entry is a bare cell rather than an object, hence ObstacleList and not Entries.
  const std::vector<json> holes = ObstacleList(r, doc, "holes");
  for (size_t i = 0; i < holes.size(); ++i)
    level.holes.push_back(ClaimedCell(r, level, claims, holes[i], "holes[" + std::to_string(i) + "]"));
}

void ReadPortals(const Reader& r, const json& doc, LevelLayout& level, CellClaims& claims) {
  static constexpr const char* kKeys[] = {"from", "to"};
  const std::vector<json> entries = Entries(r, doc, "portals", kKeys);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string at = "portals[" + std::to_string(i) + "]";
    LevelPortal portal;
    portal.from = ClaimedCell(r, level, claims, entries[i]["from"], at + ".from");
    // The target is first read without a claim, so a portal leading to itself gets this message
    // instead of being told that its own ".from" has taken the cell.
    if (r.Cell(entries[i]["to"], at + ".to", level) == portal.from)
      r.Fail(at + ".to", "the portal leads to its own cell " + Where(portal.from));
    portal.to = ClaimedCell(r, level, claims, entries[i]["to"], at + ".to");
    level.portals.push_back(portal);
  }
}

// A mover's line: straight, of some length, and every cell of it claimed (its ends for `from`
// and `to`, the cells between for the whole entry `at`).
void ClaimMoverLine(const Reader& r, const LevelMover& m, const LevelLayout& level, const std::string& at,
                    CellClaims& claims) {
  if (m.from.column != m.to.column && m.from.row != m.to.row) r.Fail(at, "the line must be straight");
  if (m.from == m.to) r.Fail(at, "the line has no length");
  const LevelCell step{m.to.column > m.from.column ? 1 : m.to.column < m.from.column ? -1 : 0,
                       m.to.row > m.from.row ? 1 : m.to.row < m.from.row ? -1 : 0};
  for (LevelCell c = m.from;; c = {c.column + step.column, c.row + step.row}) {
    // For a line from [1, 1] to [4, 1], the first cell is claimed as ".from", the last as ".to",
    // and [2, 1] and [3, 1] under the entry's own name. Claiming the whole path keeps other
    // obstacles off it, so the lines of two movers can neither cross nor touch the same cell.
    claims.Claim(r, level, c, c == m.from ? at + ".from" : c == m.to ? at + ".to" : at);
    if (c == m.to) break;
  }
}

void ReadMovers(const Reader& r, const json& doc, LevelLayout& level, CellClaims& claims) {
  static constexpr const char* kRequired[] = {"from", "to"};
  static constexpr const char* kOptional[] = {"speed", "wait"};
  const std::vector<json> entries = Entries(r, doc, "movers", kRequired, kOptional);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string at = "movers[" + std::to_string(i) + "]";
    const json& j = entries[i];
    LevelMover m;
    // Read without claiming, because ClaimMoverLine claims both ends along with the path; a claim
    // here would make the mover clash with itself.
    m.from = r.Cell(j["from"], at + ".from", level);
    m.to = r.Cell(j["to"], at + ".to", level);
    if (j.contains("speed")) m.speed = r.Number(j["speed"], at + ".speed", 0.01f, ContentLimits::kMaxLevelSpeed);
    if (j.contains("wait")) m.wait = r.Number(j["wait"], at + ".wait", 0, LevelMover::kMaxWait);
    ClaimMoverLine(r, m, level, at, claims);
    level.movers.push_back(m);
  }
}

}  // namespace

LevelLayout ParseLevelFile(std::string_view text, const std::string& label) {
  const Reader r(label);
  const json doc = r.Parse(text);
  if (!doc.is_object()) r.Fail("", "expected a JSON object with \"grid\"");
  for (const char* key : {"format", "grid"})
    if (!doc.contains(key)) r.Fail(key, "missing");
  // Every key must be known, so a misspelt optional list is an error instead of being silently
  // ignored.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "format" && it.key() != "look" && it.key() != "par" && it.key() != "grid" &&
        it.key() != "enemies" && it.key() != "holes" && it.key() != "portals" && it.key() != "doors" &&
        it.key() != "gates" && it.key() != "movers")
      r.Fail(it.key(), "unknown key (format, look, par, grid, enemies, doors, holes, gates, portals, movers)");
  // Called only for its check: any format other than 1 is refused, and the value is not kept.
  r.Whole(doc["format"], "format", 1, 1);
  LevelLayout level;
  ReadGrid(r, doc["grid"], level);
  CheckReachable(r, level);
  if (doc.contains("look")) level.look = r.Whole(doc["look"], "look", 1, 1000);
  if (doc.contains("par")) level.par = r.Number(doc["par"], "par", 0, ContentLimits::kMaxParSeconds);
  // Created after the grid is read, since Claim compares against its walls, start, finish and
  // coins. The order of the calls below decides which of two clashing entries gets the error: the
  // one read later, so a mover is blamed for crossing a door.
  CellClaims claims;
  ReadDoors(r, doc, level, claims);
  ReadHoles(r, doc, level, claims);
  ReadGates(r, doc, level, claims);
  ReadPortals(r, doc, level, claims);
  ReadMovers(r, doc, level, claims);
  if (!doc.contains("enemies")) return level;
  const json& enemies = doc["enemies"];
  if (!enemies.is_array()) r.Fail("enemies", "expected a list");
  // The length is checked before any enemy is read, so an oversized list fails at once.
  if (enemies.size() > ContentLimits::kLevelEnemies)
    r.Fail("enemies", "more than " + std::to_string(ContentLimits::kLevelEnemies) + " enemies");
  for (size_t i = 0; i < enemies.size(); ++i)
    level.enemies.push_back(ReadEnemy(r, enemies[i], "enemies[" + std::to_string(i) + "]", level));
  return level;
}

}  // namespace rollmaze
