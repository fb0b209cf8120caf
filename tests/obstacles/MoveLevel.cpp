/*
 * Writes a small scene as JSON around a level text, loads it and puts the ball on the start the
 * level built. The text is used twice: parsed here for its size, on which the cell arithmetic
 * rests, and stored as the inline level "moves" that the scene's LevelBuilder names. The helpers
 * then look objects up by name and move the ball or feed touches; frames pass only when the test
 * runs them.
 */
#include "MoveLevel.h"

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PreferenceStore.h"
#include "play/DragPlayer.h"
#include "play/LevelFile.h"
#include "screens/UI.h"

namespace rollmaze::testing {

using nlohmann::json;

namespace {

json Markers() {
  json markers = json::array();
  for (const char* marker : {"Start", "Finish", "OuterClassic", "OuterTime", "OuterEnemy", "Enemies"})
    markers.push_back({{"name", marker}});
  // Index 1 is "Finish" by its place in the list above, so a name added before it would move the
  // tag and the trigger to another marker.
  markers[1]["tag"] = "Finish";
  markers[1]["components"] = json::array({{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}});
  return {{"name", "Markers"}, {"children", markers}};
}

}  // namespace

MoveLevel::MoveLevel(const std::string& file, int mode) : t(true) {
  const LevelLayout layout = ParseLevelFile(file, "test level");
  columns_ = layout.columns(), rows_ = layout.rows();
  // The level and the mode are stored before Load, so that they are in place when the scene's
  // components start.
  t.game().library().AddInlineLevel("moves", file);
  t.prefs().SetInt("Mode Selection", mode);
  json style = {{"type", "LevelStyle"}, {"board", {11, 20}}, {"screen", {11, 20}},
                {"wallColors", {"#ffffff"}}, {"boardColors", {"#000000"}}, {"veilColors", {"#00000000"}},
                {"finishSprites", {"finish"}}, {"markers", "@Markers"}};
  json level = {{"name", "Level1"}, {"components", {{{"type", "LevelBuilder"}, {"level", "moves"}, {"style", "Style"}}}}};
  json player = {{"name", "Ball"}, {"position", {0, 0, 0}},
               {"components", {{{"type", "PhysicsBody2D"}, {"gravityScale", 0}},
                               {{"type", "CircleCollider2D"}, {"radius", 0.33}},
                               {{"type", "DragPlayer"}},
                               {{"type", "BallRoll"}, {"look", "Ball/Look"}}}},
               {"children", {{{"name", "Look"}}}}};
  json camera = {{"name", "Camera"}, {"position", {0, 0, -10}},
                 {"components", {{{"type", "Camera"}, {"orthographicSize", 10}}}}};
  json ui = {{"name", "UI"}, {"components", {{{"type", "UI"}}}}};
  json scene = {{"objects", {{{"name", "Style"}, {"components", {style}}}, level, player, camera, ui}},
                {"templates", {Markers()}}};
  t.AddScene("Moves", scene.dump());
  t.Load("Moves");
  // The start exists only once the scene is loaded; until here the ball stands at the origin.
  const Vec2 start = t.Object("Level1/Start").position().xy();
  ball().SetPosition({start.x, start.y, 0});
  t.Frames(1);
}

// Looked up at each call because a restart in the classic mode replaces the ball; a reference kept
// from before it would dangle.
PhysicsBody2D& MoveLevel::body() { return *ball().GetComponent<PhysicsBody2D>(); }
DragPlayer& MoveLevel::drag() { return *ball().GetComponent<DragPlayer>(); }
UI& MoveLevel::ui() { return *t.Object("UI").GetComponent<UI>(); }

// Rows count downwards while y grows upwards, hence the swapped subtraction. Dividing by 2.0 keeps
// the half for even counts: of 4 columns, column 0 lies at -1.5.
Vec2 MoveLevel::Cell(int column, int row) const {
  return {static_cast<float>(column - (columns_ - 1) / 2.0), static_cast<float>((rows_ - 1) / 2.0 - row)};
}

// JumpTo, unlike a plain SetPosition, is not taken for a roll over the cells between, so no hole
// on the way catches the ball.
void MoveLevel::Place(Vec2 at) {
  drag().JumpTo(at);
  body().SetVelocity({0, 0});
}

// From Cell(1, 1) at {6, 0} the ball is over Cell(5, 1) after 4/6 of a second.
void MoveLevel::Roll(Vec2 at, Vec2 velocity) {
  drag().JumpTo(at);
  body().SetGravityScale(0);
  body().SetVelocity(velocity);
}

// Input takes screen points, so the world point goes through the main camera first.
void MoveLevel::Touch(Vec2 world, TouchPhase phase) {
  const Vec3 screen = t->mainCamera()->WorldToScreenPoint({world.x, world.y, 0});
  t->input().SetTouch(screen.xy(), phase);
}

}  // namespace rollmaze::testing
