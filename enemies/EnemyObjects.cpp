/*
 * Turns the enemies of a level layout into scene JSON: objects for the level's enemy group, and a
 * template for the spawners to copy. MakeEnemyObjects goes over the list once per family (roamers,
 * then patrols and ghosts, then spawners) and hands matching entries to a builder. The parts find
 * each other by object path, as a steering component finds its sensors, so a name and the paths
 * that end in it must change together. Positions stay in cells, while a roamer's speed and ray
 * length are multiplied by the level's scale.
 */
#include "enemies/EnemyObjects.h"

#include <cmath>
#include <cstdlib>

namespace rollmaze {

using nlohmann::json;

namespace {

constexpr float kRayDistance = 0.7f;      // cells: reaches the walls beside a corridor, not the next
constexpr float kMarkerOffset = 0.15f;    // the two markers of a ray group, either side of the centre
constexpr float kSensorSwitchSeconds = 0.5f;
// Less than half of kSpriteSize (0.36), so the hit area stays inside the drawn square.
constexpr float kHitRadius = 0.3f;
constexpr float kSpriteSize = 0.72f;
constexpr int kSortingOrder = 8;          // above coins and the finish, below the ball

json Position(double x, double y) { return json::array({RoundToFourPlaces(x), RoundToFourPlaces(y), 0}); }

json Sprite(const char* name) {
  return {{"type", "SpriteRenderer"}, {"sprite", name}, {"size", {kSpriteSize, kSpriteSize}},
          {"sortingOrder", kSortingOrder}};
}

json HitArea() { return {{"type", "CircleCollider2D"}, {"radius", kHitRadius}, {"isTrigger", true}}; }

// A wall ahead is sensed before the enemy is centred in its cell; the turn waits for that.
float TurnWait(float speed) { return RoundToFourPlaces((kRayDistance - 0.5) / speed); }

struct Local {
  double x, y;
};

// Puts the origin at the middle of the board and turns rows, which count downwards, into y, which
// grows upwards. With 5 columns and 3 rows, column 0, row 0 becomes (-2, 1) and column 4, row 2
// becomes (2, -1). Dividing by 2.0 keeps the half cell of an even count: with 4 columns, column 0
// lies at -1.5.
Local CellToLocal(const LevelLayout& level, LevelCell cell) {
  return {cell.column - (level.columns() - 1) / 2.0, (level.rows() - 1) / 2.0 - cell.row};
}

// A roaming enemy steered by its rays; `path` is its own object path ("@Name" for a template).
json Roamer(const std::string& name, Local at, const std::string& path, float scale, float speed,
            bool isTemplate) {
  // `side` is built into the marker, group and sensor names below, while the steering component
  // spells the sensor names out by hand, so both places must agree.
  static constexpr struct {
    const char* side;
    int dx, dy;
  } kGroups[] = {{"Up", 0, 1}, {"Down", 0, -1}, {"Left", -1, 0}, {"Right", 1, 0}};
  json markers = json::array(), groups = json::array(), sensors = json::array();
  for (const auto& g : kGroups) {
    json points = json::array();
    for (int k = 0; k < 2; ++k) {
      const int sign = k == 0 ? -1 : 1;
      // Across the ray: at a corridor's mouth one of the two still sees the wall beside it.
      const std::string marker = std::string("Ray") + g.side + std::to_string(k + 1);
      // Swapping dx and dy sets the markers at right angles to the ray: RayUp1 and RayUp2 stand at
      // (-0.15, 0) and (0.15, 0), RayLeft1 and RayLeft2 at (0, 0.15) and (0, -0.15).
      markers.push_back({{"name", marker}, {"position", Position(g.dy * sign * kMarkerOffset, g.dx * sign * kMarkerOffset)}});
      points.push_back(path + "/" + marker);
    }
    // The direction must stay exactly 1 or -1 on its axis, because RaycastCollisions picks the
    // flag by an exact test; a scaled direction would feed no side.
    groups.push_back({{"name", g.side}, {"rayPoints", points}, {"direction", {g.dx, g.dy}}});
    // The box starts disabled and EnemyAI switches it on for a while. Centred 0.4 out and 0.2
    // wide, it covers 0.3 to 0.5 from the enemy's centre, ending at the cell's edge.
    sensors.push_back({{"name", std::string("Sensor") + g.side},
                       {"position", Position(g.dx * 0.4, g.dy * 0.4)},
                       {"components", json::array({{{"type", "BoxCollider2D"}, {"enabled", false},
                                                     {"isTrigger", true}, {"size", {0.2, 0.2}}}})}});
  }
  // The wait takes the unscaled speed, since both its distance and that speed are in cells and the
  // scale would cancel out. At speed 2 a wall is sensed 0.7 - 0.5 = 0.2 cells early, which gives a
  // wait of 0.1 seconds.
  json steering = {{"type", "EnemyAI"}, {"Enemy", path}, {"speed", RoundToFourPlaces(speed * scale)},
                   {"raycast", path}, {"waitForEnemyMove", TurnWait(speed)},
                   {"enable_DisableRaycast", kSensorSwitchSeconds},
                   {"_Up", path + "/SensorUp"}, {"_Down", path + "/SensorDown"},
                   {"_Left", path + "/SensorLeft"}, {"_Right", path + "/SensorRight"}};
  json enemy = {{"name", name}, {"tag", "Enemy"}, {"position", Position(at.x, at.y)}};
  // An enemy placed in the level lies in the level's own frame, but a template is not under the
  // group, so it has to carry the scale itself.
  if (isTemplate) enemy["scale"] = {scale, scale, 1};
  enemy["components"] = json::array({Sprite("enemy"),
                                     {{"type", "PhysicsBody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}},
                                     HitArea(),
                                     {{"type", "RaycastCollisions"}, {"rayCastDirections", groups}, {"showRays", true},
                                      {"rayDistance", RoundToFourPlaces(kRayDistance * scale)}},
                                     steering});
  // Markers and sensors become direct children, which is what the paths of the form `path` + "/" +
  // name rely on.
  json children = markers;
  for (auto& s : sensors) children.push_back(std::move(s));
  enemy["children"] = std::move(children);
  return enemy;
}

// A patrol (or a ghost, across walls) going back and forth between two cells on a closed path
// of two points: the path object and its follower.
void Patrol(json& out, const LevelLayout& level, const LevelEnemy& e, int number, const std::string& group) {
  const bool ghost = e.kind == LevelEnemy::Kind::Ghost;
  const Local ends[2] = {CellToLocal(level, e.from), CellToLocal(level, e.to)};
  // Row distance plus column distance, which is the path's length in cells when both ends share a
  // row or a column.
  const int steps = std::abs(e.to.column - e.from.column) + std::abs(e.to.row - e.from.row);
  const std::string pathName = "PatrolPath" + std::to_string(number);
  out.push_back(BackAndForthPath(pathName, ends[0].x, ends[0].y, ends[1].x, ends[1].y));
  // Starts on the path's first point. The speed in cells is divided by the cells between the ends,
  // so 2 over a path of 4 cells gives a moveSpeed of 0.5.
  out.push_back({{"name", "Patrol" + std::to_string(number)}, {"tag", "Enemy"},
                 {"position", Position(ends[0].x, ends[0].y)},
                 {"components", json::array({Sprite(ghost ? "ghost" : "enemy"), HitArea(),
                                             {{"type", "FollowPath"}, {"path", group + "/" + pathName},
                                              {"rotationType", "ON_2D_PATH"},
                                              {"moveSpeed", RoundToFourPlaces(e.speed / steps)}}})}});
}

// Releases two enemies in all: the first after 3 seconds, then a pause of 1 / 0.5 = 2 seconds and
// another countdown of 3, so the second comes at about 8 seconds. It does not wait for the first
// to be destroyed, and stops after the second wave.
json Spawner(const std::string& name, Local at, const std::string& templatePath) {
  json wave = {{"type", "WaveSpawner"}, {"timeBetweenWaves", 3.0}, {"SpawnOnceDestroyed", false},
               {"LoopWaves", false},
               {"waves", json::array({{{"name", "First"}, {"SpawnObject", templatePath}, {"count", 1}, {"rate", 0.5}},
                                      {{"name", "Second"}, {"SpawnObject", templatePath}, {"count", 1}, {"rate", 0.5}}})}};
  return {{"name", name}, {"position", Position(at.x, at.y)}, {"components", json::array({wave})}};
}

}  // namespace

json BackAndForthPath(const std::string& name, double ax, double ay, double bx, double by) {
  const Local ends[2] = {{ax, ay}, {bx, by}};
  json points = json::array();
  for (int i = 0; i < 2; ++i) {
    const Local at = ends[i], other = ends[1 - i];
    // Handles a third of the way to the other end keep the sections straight and even.
    const json toward = Position((other.x - at.x) / 3, (other.y - at.y) / 3);
    // Both handles point the same way because the other end is the neighbour on both sides of a
    // point. For ends (0, 0) and (3, 0) they lie at (1, 0) from the first point and (-1, 0) from
    // the second.
    points.push_back({{"name", "Point" + std::to_string(i + 1)}, {"position", Position(at.x, at.y)},
                      {"children", json::array({{{"name", "In"}, {"position", toward}},
                                                {{"name", "Out"}, {"position", toward}}})}});
  }
  // Closing the loop adds the section from the second point back to the first, which is the return
  // trip.
  return {{"name", name}, {"position", {0, 0, 0}},
          {"components", json::array({{{"type", "PathDefinition"}, {"loopPath", true},
                                       {"hidePathOnRuntime", false}}})},
          {"children", points}};
}

// Halves round away from zero. The rounding is done in double and narrowed to float last, so the
// result is the float nearest to the four-place figure.
float RoundToFourPlaces(double v) { return static_cast<float>(std::round(v * 10000.0) / 10000.0); }

EnemyObjects MakeEnemyObjects(const LevelLayout& level, float scale, const std::string& groupPath,
                              const std::string& tag) {
  EnemyObjects out;
  int roamers = 0, patrols = 0, spawners = 0;
  for (const LevelEnemy& e : level.enemies) {
    if (e.kind == LevelEnemy::Kind::Roamer) {
      const std::string name = "Enemy" + std::to_string(++roamers);
      out.objects.push_back(Roamer(name, CellToLocal(level, e.from), groupPath + "/" + name, scale, e.speed, false));
    }
  }
  // Patrols and ghosts share one counter, so a path and its follower carry the same number and no
  // two pairs in a level collide.
  for (const LevelEnemy& e : level.enemies)
    if (e.kind == LevelEnemy::Kind::Patrol || e.kind == LevelEnemy::Kind::Ghost)
      Patrol(out.objects, level, e, ++patrols, groupPath);
  const std::string templateName = "WaveEnemy" + tag;
  for (const LevelEnemy& e : level.enemies) {
    if (e.kind != LevelEnemy::Kind::Spawner) continue;
    // One template a level: the first spawner's speed sets it.
    if (spawners == 0)
      out.templates.push_back(Roamer(templateName, {0, 0}, "@" + templateName, scale, e.speed, true));
    // Each spawner names the same template, so its own entry adds only the position.
    out.objects.push_back(Spawner("Spawner" + std::to_string(++spawners), CellToLocal(level, e.from), "@" + templateName));
  }
  return out;
}

}  // namespace rollmaze
