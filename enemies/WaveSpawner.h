#pragma once
// WaveSpawner: releases copies of template objects in waves at its own position.
//
// Before each wave it counts down `timeBetweenWaves`; a wave creates `count` copies, one every
// 1 / `rate` seconds (the pause follows the last copy too). Afterwards, with `SpawnOnceDestroyed`,
// it waits until a search (at most once a second) finds no active object tagged `ObjectTagName`.
// After the last wave it starts over, or stops for good when `LoopWaves` is false.
//
// Missing content: with no waves the spawner does nothing; a wave without a template makes no
// copies but keeps its timing. Each is logged once.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DeferredRoutine.h"
#include "platform/EnumNames.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;

enum class SpawnState : int32_t { SPAWNING = 0, WAITING = 1, COUNTING = 2 };
ROLLMAZE_ENUM_NAMES(SpawnState, "SPAWNING", "WAITING", "COUNTING");

struct Wave {
  std::string name;
  Handle<SceneObject> SpawnObject;
  int32_t count = 0;
  float rate = 0;

  static void Describe(Binder<Wave>& b);
};

class WaveSpawner : public Component {
 public:
  std::vector<Wave> waves;
  float timeBetweenWaves = 3.0f;
  bool SpawnOnceDestroyed = true;
  bool LoopWaves = true;
  std::string ObjectTagName = "Enemy";

  static void Describe(Binder<WaveSpawner>& b);

  void OnBegin() override;
  void OnFrame() override;

 private:
  bool EnemyIsAlive();
  void nextRound();
  // A rate of 0 makes the pause after the first copy endless: the wave never ends.
  DeferredRoutine SpawnWave(Wave _wave);
  void SpawnEnemy(const Handle<SceneObject>& _enemy);

  int32_t nextWave = 0;
  float waveCountDown = 0;
  float searchCountDown = 1.0f;
  SpawnState state = SpawnState::COUNTING;
  bool reportedTemplate_ = false;
};

}  // namespace rollmaze
