// Lifecycle order, activation, destruction and references across scene loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Probes.h"
#include "platform/Registry.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using Lines = std::vector<std::string>;

// Each test gets its own game, but the journal is one shared list, so it is emptied before each
// test. The probes must be registered before a scene names them by type.
class SceneLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    Journal().clear();
  }
  TestGame t;
};

// Holds four probes in different states: "a" is plain, "b" is active itself but sits under an
// inactive parent, and "c" is disabled on the same object as the enabled "d".
constexpr const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
  {"name": "Hidden", "active": false, "children": [
    {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]},
  {"name": "C", "components": [{"type": "Probe", "label": "c", "enabled": false},
                               {"type": "Probe", "label": "d"}]}]})";

TEST_F(SceneLifecycle, LoadCreatesAllThenBeginsBeforeFirstFrame) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  // Every create at load, the disabled one too; the inactive subtree stays idle.
  EXPECT_EQ(Journal(), (Lines{"a.create", "c.create", "d.create"}));
  t.Frames(1);
  EXPECT_EQ(Journal(), (Lines{"a.create", "c.create", "d.create", "a.begin", "d.begin"}));
  auto* a = t.Object("A").GetComponent<Probe>();
  EXPECT_EQ(a->frames, 1);
  EXPECT_EQ(t.Object("C").components()[0]->enabled(), false);
  // The disabled probe was created but gets neither a begin nor a frame. The components keep their
  // order from the scene text, so index 0 is "c".
  EXPECT_EQ(static_cast<Probe*>(t.Object("C").components()[0].get())->frames, 0);
}

TEST_F(SceneLifecycle, InactiveComponentStaysIdleUntilShown) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  t.Frames(3);
  auto* b = t.Object("Hidden/B").GetComponent<Probe>();
  EXPECT_EQ(b->frames, 0);
  Journal().clear();
  t.Object("Hidden").SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"b.create"}));  // at once, begin waits for the frame
  t.Frames(2);
  EXPECT_EQ(Journal(), (Lines{"b.create", "b.begin"}));
  // The begin and the first OnFrame share a frame, so two frames after activation give a count of
  // 2.
  EXPECT_EQ(b->frames, 2);
  // A second activation creates nothing again.
  t.Object("Hidden").SetActive(false);
  t.Object("Hidden").SetActive(true);
  t.Frames(1);
  EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(SceneLifecycle, EnablingLaterBeginsOnce) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  t.Frames(1);
  auto* c = static_cast<Probe*>(t.Object("C").components()[0].get());
  Journal().clear();
  c->SetEnabled(true);
  t.Frames(1);
  c->SetEnabled(false);
  c->SetEnabled(true);
  t.Frames(1);
  // Switching off and on again after the begin does not queue another one, while OnFrame ran in
  // both frames in which the probe was enabled.
  EXPECT_EQ(Journal(), (Lines{"c.begin"}));
  EXPECT_EQ(c->frames, 2);
}

TEST_F(SceneLifecycle, ShownTwiceBeforeItsFirstFrameStillBeginsOnce) {
  // Each way queues the probe for its begin twice in one frame.
  struct Case {
    const char* name;
    const char* probe;
    void (*showTwice)(TestGame& game);
  };
  const Case cases[] = {
      {"enabled twice", "C",
       [](TestGame& game) {
         Component& c = *game.Object("C").components()[0];
         c.SetEnabled(true);
         c.SetEnabled(false);
         c.SetEnabled(true);
       }},
      {"activated twice", "Hidden/B",
       [](TestGame& game) {
         SceneObject& hidden = game.Object("Hidden");
         hidden.SetActive(true);
         hidden.SetActive(false);
         hidden.SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case, since the first one leaves "C" enabled.
    TestGame game;
    game.AddScene("S", kTwoProbes);
    game.Load("S");
    game.Frames(1);
    Journal().clear();
    c.showTwice(game);
    // Two frames, so that a second queued begin would show up even if it ran one frame late.
    // Counting just the begin lines ignores the create that activation also records.
    game.Frames(2);
    const auto* probe = static_cast<const Probe*>(game.Object(c.probe).components()[0].get());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), probe->label + ".begin"), 1);
  }
}

// Counts once when started and once after each wait. The coroutine keeps a reference to the
// caller's int, which must outlive the last frame that resumes it.
DeferredRoutine CountSteps(int& steps, float wait) {
  for (;;) {
    ++steps;
    co_await WaitSeconds{wait};
  }
}

TEST_F(SceneLifecycle, FrameTimeIsTheRealTimeCappedAtAThirdThenScaled) {
  struct Case {
    float real, timeScale;
    float unscaled, scaled;
  };
  // The cap comes before the scale: 10 s at scale 2 is cut to 1/3 and then doubled to 2/3, where
  // the reverse order would give 1/3. A scale of 0 stops scaled time but not the unscaled delta,
  // and a negative frame counts as 0.
  const Case cases[] = {
      {0.1f, 1, 0.1f, 0.1f},         {1.0f / 3, 1, 1.0f / 3, 1.0f / 3},
      {0.5f, 1, 1.0f / 3, 1.0f / 3}, {10, 2, 1.0f / 3, 2.0f / 3},
      {5, 0.5f, 1.0f / 3, 1.0f / 6}, {0.2f, 0, 0.2f, 0},
      {-1, 1, 0, 0},
  };
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.real) + " s at scale " + std::to_string(c.timeScale));
    t->SetTimeScale(c.timeScale);
    const double before = t->time();
    t.Frames(1, c.real);
    EXPECT_FLOAT_EQ(t->unscaledDeltaTime(), c.unscaled);
    EXPECT_FLOAT_EQ(t->deltaTime(), c.scaled);
    EXPECT_NEAR(t->time() - before, c.scaled, 1e-6);
  }
  // Waits count the capped time: a second's wait takes three long frames.
  t->SetTimeScale(1);
  auto* a = t.Object("A").GetComponent<Probe>();
  int steps = 0;
  // Two capped frames add up to about 0.67 s and the third reaches 1 s. Waiting 0.99 instead of 1
  // keeps rounding in the three thirds from costing a fourth frame.
  a->StartRoutine(CountSteps(steps, 0.99f));
  t.Frames(2, 5);
  EXPECT_EQ(steps, 1);
  t.Frames(1, 5);
  EXPECT_EQ(steps, 2);
}

TEST_F(SceneLifecycle, DeactivationStopsRoutinesAndScheduledCalls) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  t.Frames(1);
  auto* a = t.Object("A").GetComponent<Probe>();
  int steps = 0;
  // A wait of 0 makes this one step per frame, so a routine that survived the deactivation would
  // show at once in the count.
  a->StartRoutine(CountSteps(steps, 0));
  a->ScheduleCall("Ping", 0.05f);
  EXPECT_EQ(steps, 1);  // first step at once
  t.Frames(1);
  EXPECT_EQ(steps, 2);
  t.Object("A").SetActive(false);
  t.Object("A").SetActive(true);
  t.Frames(10);
  // Switching the object back on does not revive what the deactivation stopped: the routine stays
  // at 2 steps and the scheduled ping is gone.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(std::find(Journal().begin(), Journal().end(), "a.ping") == Journal().end());
  // A routine started on an inactive host does not start at all.
  t.Object("A").SetActive(false);
  a->StartRoutine(CountSteps(steps, 0));
  EXPECT_EQ(steps, 2);
}

TEST_F(SceneLifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesSayGone) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  t.Frames(1);
  Handle<SceneObject> a(&t.Object("A"));
  Handle<Probe> probe(a->GetComponent<Probe>());
  // Just marks the object. It stays active and reachable for the rest of the frame, so code that
  // runs later in that frame can still use it.
  t->Destroy(*a);
  EXPECT_TRUE(a.exists());
  EXPECT_TRUE(a->activeInHierarchy());
  t.Frames(1);
  EXPECT_FALSE(a.exists());
  // The component goes with its object, so a handle to either one reports it gone.
  EXPECT_FALSE(probe.exists());
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(t->Find("A"), nullptr);
}

// A static of the kind the game keeps across scenes.
Handle<Probe> s_kept;

TEST_F(SceneLifecycle, StaticHandleSurvivesLoadAndReportsGone) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  s_kept = t.Object("A").GetComponent<Probe>();
  ASSERT_TRUE(s_kept.exists());
  // Loads the same scene again, so a new "A" with the same name and probe appears. The old handle
  // must not pick it up; it stays gone until it is assigned anew.
  t->LoadScene("S");
  EXPECT_TRUE(s_kept.exists());  // the load waits for the end of the frame
  t.Frames(1);
  EXPECT_FALSE(s_kept.exists());
  s_kept = t.Object("A").GetComponent<Probe>();
  EXPECT_TRUE(s_kept.exists());
  EXPECT_EQ(t->sceneName(), "S");
}

TEST_F(SceneLifecycle, RoutinesAndCallsStandStillUnderTinyTimeScale) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  t.Frames(1);
  auto* a = t.Object("A").GetComponent<Probe>();
  int steps = 0;
  a->StartRoutine(CountSteps(steps, 1));
  a->ScheduleRepeating("Ping", 0.5f, 1);
  // At this scale 5 real seconds advance game time by about half a microsecond, so neither the
  // wait nor the ping may come due.
  t->SetTimeScale(1e-7f);
  t.RunFor(5);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.ping"), 0);
  t->SetTimeScale(1);
  // From here the times count from zero: the routine's wait ends at 1 s, and the pings are due at
  // 0.5, 1.5 and 2.5 s. At 1.05 s one ping has run, at 2.05 s two, and the cancel comes before the
  // third.
  t.RunFor(1.05f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.ping"), 1);
  t.RunFor(1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.ping"), 2);
  a->CancelScheduled();
  t.RunFor(2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.ping"), 2);
}

TEST_F(SceneLifecycle, WaitOfZeroResumesNextFrameNotSameFrame) {
  t.AddScene("S", kTwoProbes);
  t.Load("S");
  t.Frames(1);
  auto* a = t.Object("A").GetComponent<Probe>();
  int steps = 0;
  // The counter comes in as a parameter because the coroutine frame keeps its parameters, whereas
  // captures would stay in the lambda object.
  auto routine = [](int& n) -> DeferredRoutine {
    ++n;
    co_await WaitSeconds{0};
    ++n;
    co_await WaitSeconds{0};
    ++n;
    co_await NextFrame{};
    ++n;
  };
  a->StartRoutine(routine(steps));
  // Each value is checked before its frame runs: 1 comes from the start itself, then each frame
  // takes one step, and the repeated 4 shows that the finished routine is not resumed.
  for (int expected : {1, 2, 3, 4, 4}) {
    EXPECT_EQ(steps, expected);
    t.Frames(1);
  }
}

TEST_F(SceneLifecycle, FindWithTagSkipsInactiveObjects) {
  t.AddScene("S", R"({"objects": [
    {"name": "Off", "tag": "Enemy", "active": false},
    {"name": "On", "tag": "Enemy"}]})");
  t.Load("S");
  ASSERT_NE(t->FindWithTag("Enemy"), nullptr);
  // The inactive "Off" comes first in the scene and has the same tag, so a search that ignored
  // activity would return it.
  EXPECT_EQ(t->FindWithTag("Enemy")->name(), "On");
  t.Object("On").SetActive(false);
  EXPECT_EQ(t->FindWithTag("Enemy"), nullptr);
}

TEST_F(SceneLifecycle, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  t.AddScene("S", R"({"objects": [{"name": "Outside"}],
    "templates": [{"name": "Enemy", "tag": "Enemy", "components": [
        {"type": "Probe", "label": "e", "count": 7, "other": "@Enemy/Eye", "targets": ["Outside"]}],
      "children": [{"name": "Eye", "position": [1, 0, 0]}]}]})");
  t.Load("S");
  EXPECT_EQ(Journal(), Lines{});  // templates never run
  SceneObject& tpl = *t->templates().FindChild("Enemy");
  SceneObject& copy = *t->Instantiate(tpl, {5, 2, 0}, {0, 0, 90});
  EXPECT_EQ(Journal(), (Lines{"e.create"}));
  auto* p = copy.GetComponent<Probe>();
  EXPECT_EQ(p->count, 7);
  // The reference inside the template now points to the copy's own "Eye", while the one to
  // "Outside" keeps pointing at the scene object.
  EXPECT_EQ(p->other.get(), copy.FindChild("Eye"));
  ASSERT_EQ(p->targets.size(), 1u);
  EXPECT_EQ(p->targets[0].get(), &t.Object("Outside"));
  EXPECT_EQ(copy.tag(), "Enemy");
  // The eye's offset (1, 0) turned by 90 degrees becomes (0, 1), and added to the copy's position
  // (5, 2) it gives (5, 3).
  Vec3 eye = copy.FindChild("Eye")->position();
  EXPECT_NEAR(eye.x, 5, 1e-5);
  EXPECT_NEAR(eye.y, 3, 1e-5);
  // The template has the same tag, yet the search returns the copy, so templates are not searched.
  EXPECT_EQ(t->FindWithTag("Enemy"), &copy);
}

TEST_F(SceneLifecycle, WorldTransformFollowsParentRotationAndScale) {
  t.AddScene("S", R"({"objects": [{"name": "P", "position": [1, 1, 0], "rotation": [0, 0, 90],
    "scale": [2, 2, 1], "children": [{"name": "C", "position": [1, 0, 0], "rotation": [0, 0, 10]}]}]})");
  t.Load("S");
  SceneObject& c = t.Object("P/C");
  // Scale, then rotation, then translation: (1, 0) doubled is (2, 0), turned by 90 degrees is (0,
  // 2), and moved by (1, 1) is (1, 3). The angles add up to 100.
  EXPECT_NEAR(c.position().x, 1, 1e-5);
  EXPECT_NEAR(c.position().y, 3, 1e-5);
  EXPECT_NEAR(c.rotation().z, 100, 1e-4);
  // Setting a world position runs the same steps backwards: (3, 1) less (1, 1) is (2, 0), turned
  // back by 90 degrees is (0, -2), and halved is (0, -1).
  c.SetPosition({3, 1, 0});
  EXPECT_NEAR(c.localPosition().x, 0, 1e-5);
  EXPECT_NEAR(c.localPosition().y, -1, 1e-5);
}

}  // namespace
}  // namespace rollmaze
