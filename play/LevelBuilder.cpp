/*
 * Reads one level file and turns it into scene objects under the component's own object, all
 * within OnCreate. The parsed layout and the scale are stored first; the markers are then copied,
 * checked and placed, and the maze is built last, because its enemies move into the marker named
 * "Enemies". PlaceMarkers and BuildObjects dereference layout_ and style unchecked and rely on
 * OnCreate having set or tested them. A bad file or an absent marker throws SceneError, while a
 * SceneError from the final build is only logged.
 */
#include "play/LevelBuilder.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "enemies/EnemyObjects.h"
#include "obstacles/holes/HoleObjects.h"
#include "obstacles/portals/PortalObjects.h"
#include "obstacles/doors/DoorObjects.h"
#include "obstacles/gates/GateObjects.h"
#include "obstacles/movers/MoverObjects.h"
#include "platform/Game.h"
#include "platform/Registry.h"
#include "platform/SceneBuilder.h"
#include "platform/SceneError.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelObjects.h"
#include "play/LevelStyle.h"

namespace rollmaze {

namespace {

constexpr double kStartSize = 0.9;  // world units, whatever the level's scale

// Moves every child of `from` under `to`, in order.
void MoveChildren(SceneObject& from, SceneObject& to) {
  while (!from.children().empty()) from.children().front()->SetParent(to);
}

}  // namespace

void LevelBuilder::Describe(Binder<LevelBuilder>& b) {
  b.Field("level", &LevelBuilder::level).Field("style", &LevelBuilder::style);
}

Component::LoadProblem LevelBuilder::CheckLoaded() const {
  if (!style) return {"style", "needs the scene's LevelStyle"};
  if (level.empty()) return {"level", "needs the level file's name"};
  return {};
}

void LevelBuilder::OnCreate() {
  if (!style) return;
  const SceneLibrary::Source source = game().library().ReadLevel(level);
  LevelLayout read = ParseLevelFile(source.text, source.label);
  // Looks count from 1, so with 3 looks the value 3 still passes and later picks index 2. layout_
  // is assigned only after this check, so a refused look leaves layout() at nullptr.
  if (static_cast<size_t>(read.look) > style->lookCount())
    throw SceneError(source.label, "", "look", "the scene has " + std::to_string(style->lookCount()) + " looks");
  layout_ = std::move(read);
  const double scale = scale_ = BuildScale(*layout_, style->board, style->leastCell, style->followedCell);
  follows_ = scale > FitScale(*layout_, style->board);
  object().SetLocalScale({static_cast<float>(scale), static_cast<float>(scale), 1});
  CopyMarkers();
  // PlaceMarkers and BuildObjects use the results of FindChild without a null check, so a marker
  // name they look up has to be in kLevelMarkers.
  for (const char* marker : kLevelMarkers)
    if (!object().FindChild(marker))
      throw SceneError(source.label, object().path(), "", std::string("the level has no marker \"") + marker + "\"");
  PlaceMarkers(scale);
  BuildObjects(scale);
}

void LevelBuilder::CopyMarkers() {
  const SceneObject* markers = style->markers.get();
  if (!markers) return;
  for (const auto& marker : markers->children()) {
    if (object().FindChild(marker->name())) continue;  // the scene gave its own
    // The copy gets the template's exact name because the later lookups go by name. A null copy is
    // passed over here and then reported by the marker check in OnCreate.
    if (SceneObject* copy = game().Instantiate(*marker, {}, {})) {
      copy->SetName(marker->name());
      copy->SetParent(object());
    }
  }
}

void LevelBuilder::PlaceMarkers(double scale) {
  const LevelLayout& layout = *layout_;
  const Vec2 start = CellToLocal(layout, layout.start), finish = CellToLocal(layout, layout.finish);
  SceneObject* marker = object().FindChild("Start");
  marker->SetLocalPosition({start.x, start.y, 0});
  // The ball takes its scale from the start marker, whose own picture keeps one size.
  marker->SetLocalScale({static_cast<float>(scale), static_cast<float>(scale), 1});
  if (auto* sprite = marker->GetComponent<SpriteRenderer>()) {
    // Dividing by the scale cancels the marker's own scaling: at scale 0.5 the side is 1.8, drawn
    // as 0.9. The result is rounded to four decimals, so scale 0.7 gives 1.2857.
    const auto side = static_cast<float>(std::round(kStartSize / scale * 10000.0) / 10000.0);
    sprite->size = {side, side};
  }
  SceneObject* goal = object().FindChild("Finish");
  goal->SetLocalPosition({finish.x, finish.y, 0});
  if (auto* sprite = goal->GetComponent<SpriteRenderer>())
    sprite->sprite = style->finishSprites[static_cast<size_t>(layout.look - 1)];
  for (const char* ring : {"OuterClassic", "OuterTime", "OuterEnemy"})
    object().FindChild(ring)->SetLocalPosition({finish.x, finish.y, 0});
}

void LevelBuilder::BuildObjects(double scale) {
  const LevelLayout& layout = *layout_;
  const Vec3 at = object().position();
  const LevelPlacement placement{scale, {at.x, at.y}, style.get(), static_cast<size_t>(layout.look - 1), follows_};
  nlohmann::json objects = MakeMazeObjects(layout, placement);
  if (!layout.holes.empty()) objects.push_back(MakeHoleObjects(layout, placement));
  if (!layout.portals.empty()) objects.push_back(MakePortalObjects(layout, placement));
  // The door and gate makers may return null, which is dropped here; holes and portals are tested
  // by their lists instead.
  for (nlohmann::json group : {MakeDoorObjects(layout, placement), MakeGateObjects(layout, placement)})
    if (!group.is_null()) objects.push_back(std::move(group));
  EnemyObjects enemies = MakeEnemyObjects(layout, static_cast<float>(scale), "Enemies", level);
  objects.push_back({{"name", "Enemies"}, {"children", std::move(enemies.objects)}});
  if (!layout.movers.empty()) objects.push_back({{"name", "Movers"}, {"children", MakeMoverObjects(layout, placement)}});
  const nlohmann::json doc = {{"objects", std::move(objects)}, {"templates", std::move(enemies.templates)}};
  BuiltScene built;
  try {
    built = SceneBuilder::Build(game(), game().library(), doc, "levels/" + level + ".json (as built)");
  } catch (const SceneError& e) {
    // The file passed the load check; only a limit of the scene can stop the build.
    std::cerr << e.what() << '\n';
    // Nothing has been moved under the level object yet, so a failed build leaves no partial maze
    // there.
    return;
  }
  // SetParent takes a child out of the list being walked, so the pointers are collected before any
  // part moves.
  std::vector<SceneObject*> parts;
  for (const auto& child : built.root->children()) parts.push_back(child.get());
  for (SceneObject* part : parts) {
    // The built group "Enemies" is only a carrier: its children join the marker of that name, and
    // the emptied group stays behind in `built`.
    if (part->name() == "Enemies") MoveChildren(*part, *object().FindChild("Enemies"));
    else part->SetParent(object());
  }
  if (built.templates->children().empty()) return;
  SceneObject& holder = object().CreateChild("Templates");
  // Switched off before the templates move in, so they arrive under an inactive parent.
  holder.SetActive(false);
  MoveChildren(*built.templates, holder);
}

}  // namespace rollmaze
