/*
 * Builds a one-level scene in memory from a level file's text, so that a test can place or steer a
 * ball in it. The constructor reads the grid's size, registers the text as level "one", writes the
 * scene as JSON around it, loads that, moves the ball onto the start cell and runs one frame. The
 * accessors look objects up by the names written into that JSON, so a renamed object must be
 * renamed there too.
 */
#include "obstacles/ObstacleScenes.h"

#include <nlohmann/json.hpp>

#include "platform/KeyInput.h"
#include "platform/PhysicsBody2D.h"
#include "platform/SceneObject.h"
#include "screens/UI.h"

namespace rollmaze::testing {

using nlohmann::json;

namespace {

json Markers() {
  json markers = json::array();
  for (const char* marker : {"Start", "Finish", "OuterClassic", "OuterTime", "OuterEnemy", "Enemies"})
    markers.push_back({{"name", marker}, {"components", json::array({{{"type", "SpriteRenderer"}}})}});
  return {{"name", "Markers"}, {"children", markers}};
}

}  // namespace

ObstacleLevel::ObstacleLevel(const std::string& levelText) {
  const json file = json::parse(levelText);
  rows_ = static_cast<int>(file["grid"].size());
  // The first row's length stands for the whole grid, and the scan for 'S' indexes the other rows
  // up to it, so rows must be equally long.
  columns_ = static_cast<int>(file["grid"][0].get<std::string>().size());
  t.game().library().AddInlineLevel("one", levelText);
  json style = {{"type", "LevelStyle"}, {"board", {columns_, rows_}}, {"screen", {columns_, rows_}},
                {"wallColors", {"#ffffff"}}, {"boardColors", {"#000000"}}, {"veilColors", {"#00000000"}},
                {"finishSprites", {"finish"}}, {"markers", "@Markers"}};
  const json ball = {{"name", "Ball"},
                     {"components", json::array({{{"type", "PhysicsBody2D"}, {"bodyType", "Dynamic"},
                                                  {"gravityScale", 0}, {"fixedRotation", true}},
                                                 {{"type", "CircleCollider2D"}, {"radius", 0.33}},
                                                 {{"type", "DragPlayer"}}})}};
  const json scene = {
      {"objects", {{{"name", "Style"}, {"components", {style}}},
                   {{"name", "Level1"}, {"components", {{{"type", "LevelBuilder"}, {"level", "one"}, {"style", "Style"}}}}},
                   ball,
                   {{"name", "Sounds"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}},
                                                        {{"type", "SoundManager"}}}}},
                   {{"name", "UI"}, {"components", {{{"type", "UI"}}}}}}},
      {"templates", {Markers()}}};
  t.AddScene("Play", scene.dump());
  t.Load("Play");
  const json start = file["grid"];
  // With several 'S' cells the last in reading order wins; with none the ball stays where the
  // scene put it.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      if (start[static_cast<size_t>(r)].get<std::string>()[static_cast<size_t>(c)] == 'S') PutBall(Cell(c, r));
  t.Frames(1);
}

Vec2 ObstacleLevel::Cell(int column, int row) const {
  // Row 0 is the top, so y falls as the row grows. In a grid of 11 by 5, cell (1, 1) lies at (1 -
  // 5, 2 - 1) = (-4, 1). Dividing by 2.0 keeps the half for even counts.
  return {static_cast<float>(column - (columns_ - 1) / 2.0), static_cast<float>((rows_ - 1) / 2.0 - row)};
}

Vec2 ObstacleLevel::BallAt() { return t.Object("Ball").position().xy(); }

PhysicsBody2D& ObstacleLevel::BallBody() { return *t.Object("Ball").GetComponent<PhysicsBody2D>(); }

UI& ObstacleLevel::Ui() { return *t.Object("UI").GetComponent<UI>(); }

void ObstacleLevel::Roll(GameKey key, float seconds) {
  t->keys().SetKey(key, 0, true);
  t.RunFor(seconds);
  t->keys().SetKey(key, 0, false);
  t.RunFor(0.5f);
}

void ObstacleLevel::PutBall(Vec2 at) {
  t.Object("Ball").SetPosition({at.x, at.y, 0});
  BallBody().Halt();
}

}  // namespace rollmaze::testing
