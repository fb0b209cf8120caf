/*
 * Sets up the play scene from the stored level, ball and mode, and later counts a win. OnCreate
 * leaves one level active; OnBegin then settles levelActive and ballNumber, which the mode's
 * decorations and the ball's placement both read. Per-level objects are looked up through Marker,
 * and a missing one comes back as null, which the helpers here skip. OnFrame works apart from this
 * set-up and acts only once the class-wide win flag is raised.
 */
#include "play/LevelSelection.h"

#include <algorithm>
#include <string_view>

#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelBuilder.h"
#include "play/StoreKeys.h"
#include "play/StoredCounter.h"

namespace rollmaze {

namespace {

// The live object at `index`, or nullptr when the index is outside the array or the object is gone.
SceneObject* At(const std::vector<Handle<SceneObject>>& objects, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(index)].get();
}

void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

void Draw(SceneObject* object, const SpriteRef& sprite) {
  if (!object) return;
  // The ball's sprite may sit on a child of its own (its look, which rolls).
  if (auto* renderer = object->GetComponentInChildren<SpriteRenderer>()) renderer->sprite = sprite;
}

}  // namespace

void LevelSelection::Describe(Binder<LevelSelection>& b) {
  b.Field("player", &LevelSelection::player)
      .Field("levels", &LevelSelection::levels)
      .Field("enemy", &LevelSelection::enemy)
      .Field("playerBalls", &LevelSelection::playerBalls)
      .Field("playerBallsOuter", &LevelSelection::playerBallsOuter)
      .Field("playerBallOuterClassicMode", &LevelSelection::playerBallOuterClassicMode)
      .Field("playerBallOuterTimeMode", &LevelSelection::playerBallOuterTimeMode)
      .Field("playerBallOuterEnemiesMode", &LevelSelection::playerBallOuterEnemiesMode)
      .Field("pSize", &LevelSelection::pSize)
      .Field("timeObj", &LevelSelection::timeObj)
      .Field("parTime", &LevelSelection::parTime);
}

// The empty case must return first, because std::clamp is undefined when its upper bound (-1) is
// below its lower one. With 12 levels a stored 15 becomes 11 and a stored -3 becomes 0.
int32_t LevelSelection::ClampLevel(int32_t stored, size_t levelCount) {
  if (levelCount == 0) return 0;
  return std::clamp<int32_t>(stored, 0, static_cast<int32_t>(levelCount) - 1);
}

// A level with a loaded layout answers for itself even when its par is 0; the array is not asked
// then.
float LevelSelection::ParTime(int32_t index) const {
  if (SceneObject* level = At(levels, index))
    if (auto* builder = level->GetComponent<LevelBuilder>(); builder && builder->layout()) return builder->par();
  if (index < 0 || static_cast<size_t>(index) >= parTime.size()) return 0.0f;
  return parTime[static_cast<size_t>(index)];
}

void LevelSelection::OnCreate() {
  for (const auto& level : levels) SetActive(level.get(), false);
  currentLevel = ClampLevel(game().prefs().GetInt(StoreKeys::kLevelID, 0), levels.size());
  SetActive(At(levels, currentLevel), true);
}

void LevelSelection::OnBegin() {
  PreferenceStore& prefs = game().prefs();
  levelActive = ClampLevel(prefs.GetInt(StoreKeys::kLevelID, 0), levels.size());
  int32_t storedBall = prefs.GetInt(StoreKeys::kBallNumber, 0);
  // Unlike a level, a ball outside the list is not clamped to the nearest: with 5 designs a stored
  // 7 gives design 0. The number is 0 even with no designs, hence the empty check before drawing.
  ballNumber = storedBall >= 0 && static_cast<size_t>(storedBall) < playerBalls.size() ? storedBall : 0;
  if (!playerBalls.empty()) Draw(player.get(), playerBalls[static_cast<size_t>(ballNumber)]);

  // The rings of all three modes are hidden first, because ShowModeDecorations only turns on its
  // own mode's ring and never hides another's. Arrays shorter than `enemy` do no harm, as At gives
  // null past their end.
  for (size_t i = 0; i < enemy.size(); ++i) {
    auto index = static_cast<int32_t>(i);
    SetActive(At(enemy, index), false);
    SetActive(At(playerBallOuterClassicMode, index), false);
    SetActive(At(playerBallOuterTimeMode, index), false);
    SetActive(At(playerBallOuterEnemiesMode, index), false);
  }
  ShowModeDecorations(prefs.GetInt(StoreKeys::kModeSelection, 0));
  PlaceBall();
}

void LevelSelection::ShowModeDecorations(int32_t mode) {
  const std::vector<Handle<SceneObject>>* outer = nullptr;
  const char* ring = nullptr;
  switch (mode) {
    case StoreKeys::kModeClassic:
      SetActive(timeObj.get(), false);
      SetActive(Marker(enemy, "Enemies"), false);
      outer = &playerBallOuterClassicMode;
      ring = "OuterClassic";
      break;
    case StoreKeys::kModeTimed:
      SetActive(timeObj.get(), true);
      SetActive(Marker(enemy, "Enemies"), false);
      outer = &playerBallOuterTimeMode;
      ring = "OuterTime";
      break;
    case StoreKeys::kModeEnemy:
      SetActive(timeObj.get(), false);
      SetActive(Marker(enemy, "Enemies"), true);
      outer = &playerBallOuterEnemiesMode;
      ring = "OuterEnemy";
      break;
    // An unknown mode shows no ring and leaves the time display as it was. Past the switch,
    // `outer` and `ring` are therefore set.
    default:
      return;
  }
  SceneObject* outerBall = Marker(*outer, ring);
  SetActive(outerBall, true);
  // ballNumber was checked against playerBalls, not against this list, which may be shorter; the
  // ring then keeps the sprite it has.
  if (static_cast<size_t>(ballNumber) < playerBallsOuter.size())
    Draw(outerBall, playerBallsOuter[static_cast<size_t>(ballNumber)]);
}

void LevelSelection::PlaceBall() {
  SceneObject* ball = player.get();
  SceneObject* marker = Marker(pSize, "Start");
  if (!ball || !marker) return;
  ball->SetLocalScale(marker->localScale());
  ball->SetPosition(marker->position());
  ball->SetRotation(marker->rotation());
}

SceneObject* LevelSelection::Marker(const std::vector<Handle<SceneObject>>& perLevel, std::string_view name) const {
  // An entry that exists decides, even when its object is gone: the result is then null and the
  // level's children are not searched. The cast relies on levelActive being clamped, so never
  // negative.
  if (static_cast<size_t>(levelActive) < perLevel.size()) return At(perLevel, levelActive);
  SceneObject* level = At(levels, levelActive);
  return level ? level->FindChild(name) : nullptr;
}

void LevelSelection::OnFrame() {
  if (!_Targets) return;
  // Lowered before the early returns, so one win is handled once even when its mode has no
  // counter.
  _Targets = false;
  PreferenceStore& prefs = game().prefs();
  std::string_view counterKey = StoreKeys::UnlockCounterKey(prefs.GetInt(StoreKeys::kModeSelection, 0));
  if (counterKey.empty()) return;
  // The fallbacks differ on purpose of the comparison below: with neither key stored, 1 is
  // compared with 0 and nothing is raised.
  int32_t wonLevel = prefs.GetInt(StoreKeys::kLevelID, 1);
  bool isSceneLevel = wonLevel >= 0 && static_cast<size_t>(wonLevel) < levels.size();
  // Only the highest open level moves the counter: at 4, winning level 4 raises it, while
  // replaying level 2 does not.
  if (isSceneLevel && wonLevel == prefs.GetInt(counterKey, 0))
    RaiseStoredCounter(prefs, counterKey);
}

}  // namespace rollmaze
