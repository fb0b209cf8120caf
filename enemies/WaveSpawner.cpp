/*
 * Runs a small state machine: COUNTING until the pause is over, SPAWNING while the SpawnWave
 * routine makes copies, WAITING until the next round may begin. OnFrame drives the countdown and
 * the waiting, the routine reports its end through the state, and a nextWave of -1 switches the
 * spawner off.
 */
#include "enemies/WaveSpawner.h"

#include <limits>

#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

void Wave::Describe(Binder<Wave>& b) {
  b.Field("name", &Wave::name)
      .Field("SpawnObject", &Wave::SpawnObject)
      .Field("count", &Wave::count)
      .Field("rate", &Wave::rate);
}

void WaveSpawner::Describe(Binder<WaveSpawner>& b) {
  b.Field("waves", &WaveSpawner::waves)
      .Field("timeBetweenWaves", &WaveSpawner::timeBetweenWaves)
      .Field("SpawnOnceDestroyed", &WaveSpawner::SpawnOnceDestroyed)
      .Field("LoopWaves", &WaveSpawner::LoopWaves)
      .Field("ObjectTagName", &WaveSpawner::ObjectTagName);
}

void WaveSpawner::OnBegin() {
  waveCountDown = timeBetweenWaves;
  if (waves.empty()) {
    game().app().Log(object().name() + ": WaveSpawner has no waves; it spawns nothing");
    nextWave = -1;
  }
}

void WaveSpawner::OnFrame() {
  if (nextWave == -1) return;
  if (state == SpawnState::WAITING) {
    if (SpawnOnceDestroyed && EnemyIsAlive()) return;
    nextRound();
    if (nextWave == -1) return;
  }
  // The frame that brings the countdown to 0 still returns, so the wave starts one frame later: 3
  // seconds at 0.5 per frame take six frames, and the seventh starts it.
  if (waveCountDown > 0) {
    waveCountDown -= game().deltaTime();
    return;
  }
  // `waves` is public and may have shrunk since nextWave was set.
  if (state != SpawnState::SPAWNING && nextWave >= 0 && static_cast<size_t>(nextWave) < waves.size())
    StartRoutine(SpawnWave(waves[static_cast<size_t>(nextWave)]));
}

bool WaveSpawner::EnemyIsAlive() {
  searchCountDown -= game().deltaTime();
  // Between searches the answer is "alive", which keeps the spawner waiting instead of starting a
  // wave unchecked.
  if (searchCountDown > 0) return true;
  searchCountDown = 1.0f;
  return game().FindWithTag(ObjectTagName) != nullptr;
}

void WaveSpawner::nextRound() {
  state = SpawnState::COUNTING;
  waveCountDown = timeBetweenWaves;
  // With three waves, index 1 moves on to 2, while 2 wraps to 0 or ends at -1. The cast comes
  // before the subtraction so that an emptied list gives -1 and not a huge unsigned number.
  if (nextWave + 1 > static_cast<int32_t>(waves.size()) - 1) nextWave = LoopWaves ? 0 : -1;
  else nextWave = nextWave + 1;
}

// The wave is taken by value because the routine outlives the call, and the list may change during
// its pauses. A count of 3 at rate 2 pauses 0.5 seconds after each copy, about 1.5 in all.
DeferredRoutine WaveSpawner::SpawnWave(Wave _wave) {
  state = SpawnState::SPAWNING;
  // IEEE division would give the same endless pause; spelled out so that 0 is not a division.
  float pause = _wave.rate == 0 ? std::numeric_limits<float>::infinity() : 1.0f / _wave.rate;
  for (int32_t i = 0; i < _wave.count; ++i) {
    SpawnEnemy(_wave.SpawnObject);
    co_await WaitSeconds{pause};
  }
  state = SpawnState::WAITING;
}

void WaveSpawner::SpawnEnemy(const Handle<SceneObject>& _enemy) {
  const SceneObject* original = _enemy.get();
  if (!original) {
    if (!reportedTemplate_) game().app().Log(object().name() + ": a wave of WaveSpawner has no object to spawn");
    reportedTemplate_ = true;
    return;
  }
  // A refused copy (too many alive) is reported by Instantiate; the wave goes on.
  game().Instantiate(*original, object().position(), {0, 0, 0});
}

}  // namespace rollmaze
