// Enemy waves: timing of copies, waiting for the tag to clear, looping and stopping, bad content.

#include <gtest/gtest.h>

#include "EnemyScenes.h"
#include "enemies/WaveSpawner.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::SceneOf;

constexpr float kDt = 0.25f;  // keeps every countdown exact

json Wave(const std::string& spawn, int count, float rate) {
  return {{"name", "wave"}, {"SpawnObject", spawn}, {"count", count}, {"rate", rate}};
}

json Spawner(const std::vector<json>& waves, const json& settings) {
  json spawner = {{"type", "WaveSpawner"}, {"waves", waves}};
  spawner.update(settings);
  return {{"name", "Spawner"}, {"position", {2, 3, 0}}, {"components", {spawner}}};
}

const std::vector<json> kTemplates = {{{"name", "Blob"}, {"tag", "Enemy"}}, {{"name", "Drop"}, {"tag", "Untagged"}}};

class Waves : public ::testing::Test {
 protected:
  void Start(const std::vector<json>& waves, const json& settings, std::vector<json> more = {}) {
    more.push_back(Spawner(waves, settings));
    t.AddScene("S", SceneOf(more, kTemplates));
    t.Load("S");
  }
  std::vector<SceneObject*> Copies(const std::string& name) {
    std::vector<SceneObject*> found;
    for (const auto& o : t->root().children())
      if (o->name() == name && !o->destroyPending()) found.push_back(o.get());
    return found;
  }
  // The frames (from 1) in which copies named `name` appeared.
  std::vector<int> RunAndRecord(int frames, const std::string& name = "Blob") {
    std::vector<int> appeared;
    for (int frame = 1; frame <= frames; ++frame) {
      size_t before = Copies(name).size();
      t.Frames(1, kDt);
      for (size_t n = Copies(name).size(); n > before; --n) appeared.push_back(frame);
    }
    return appeared;
  }
  TestGame t;
};

TEST_F(Waves, ThreeCopiesHalfASecondApartThenWaitForTheTagToClear) {
  Start({Wave("@Blob", 3, 2)}, json::object());
  // 3 s counted down over frames 1-12; the wave starts in frame 13 (3.25 s).
  EXPECT_EQ(RunAndRecord(40), (std::vector<int>{13, 15, 17}));
  for (SceneObject* copy : Copies("Blob")) {
    EXPECT_EQ(copy->position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(copy->rotation(), (Vec3{0, 0, 0}));
    t->Destroy(*copy);
  }
  // Waiting since frame 19, the spawner searches once a second: frames 23, 27, ... 43. The one in
  // frame 43 finds nothing, the 3 s countdown runs over frames 43-54 and the wave starts in 55.
  std::vector<int> again = RunAndRecord(60);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0] + 40, 55);
}

struct TimingCase {
  const char* label;
  std::vector<json> waves;
  json settings;
  int frames;
  std::vector<int> blobs;  // frames in which copies of "Blob" appear
};

class WaveTiming : public Waves, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(WaveTiming, CopiesAppearOnTime) {
  const TimingCase& c = GetParam();
  Start(c.waves, c.settings);
  EXPECT_EQ(RunAndRecord(c.frames), c.blobs);
  EXPECT_TRUE(t.app.logs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveTiming,
    ::testing::Values(
        // The next countdown starts in the frame after the routine ends, enemies or not.
        TimingCase{"no waiting for the tag", {Wave("@Blob", 3, 2)}, {{"SpawnOnceDestroyed", false}}, 40,
                   {13, 15, 17, 32, 34, 36}},
        TimingCase{"no countdown", {Wave("@Blob", 1, 2)}, {{"timeBetweenWaves", 0}, {"SpawnOnceDestroyed", false}}, 10,
                   {1, 4, 7, 10}},
        // The pause after the first copy never ends.
        TimingCase{"rate zero", {Wave("@Blob", 3, 0)}, {{"SpawnOnceDestroyed", false}}, 100, {13}},
        TimingCase{"count zero", {Wave("@Blob", 0, 2)}, {{"SpawnOnceDestroyed", false}}, 100, {}},
        TimingCase{"stops after the last wave",
                   {Wave("@Blob", 1, 4), Wave("@Blob", 2, 4)},
                   {{"SpawnOnceDestroyed", false}, {"LoopWaves", false}},
                   400,
                   {13, 27, 28}},
        TimingCase{"loops by default",
                   {Wave("@Blob", 1, 4), Wave("@Blob", 2, 4)},
                   {{"SpawnOnceDestroyed", false}},
                   50,
                   {13, 27, 28, 42}}),
    [](const ::testing::TestParamInfo<TimingCase>& c) {
      std::string name = c.param.label;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(Waves, APlacedEnemyHoldsTheSpawnerUntilItGoes) {
  Start({Wave("@Drop", 1, 2)}, json::object(), {{{"name", "Guard"}, {"tag", "Enemy"}}});
  EXPECT_EQ(RunAndRecord(100, "Drop"), (std::vector<int>{13}));
  t.Object("Guard").SetActive(false);
  std::vector<int> next = RunAndRecord(20, "Drop");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_LE(next[0], 4 + 13);  // a search within the next second, then 3 s of countdown
}

TEST_F(Waves, NoWavesOrNoTemplateIsLoggedOnceAndNothingBreaks) {
  Start({}, json::object());
  t.Frames(60, kDt);
  EXPECT_EQ(t.app.logs, std::vector<std::string>{"Spawner: WaveSpawner has no waves; it spawns nothing"});

  TestGame other;
  other.AddScene("S", SceneOf({Spawner({Wave("", 2, 2), Wave("@Drop", 1, 2)}, {{"SpawnOnceDestroyed", false}})},
                              kTemplates));
  other.Load("S");
  other.Frames(100, kDt);
  EXPECT_EQ(other.app.logs, std::vector<std::string>{"Spawner: a wave of WaveSpawner has no object to spawn"});
  // The empty wave keeps its timing and the next one still comes.
  EXPECT_NE(other->Find("Drop"), nullptr);
}

}  // namespace
}  // namespace rollmaze
