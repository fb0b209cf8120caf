// Scene files: every field kind is read, and every fault names the file, object and field.

#include <gtest/gtest.h>

#include "platform/Game.h"
#include "platform/Probes.h"
#include "platform/Registry.h"
#include "platform/SceneError.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

// Shared base of the plain and the parameterised scene file tests: one TestGame per test, plus a
// helper that turns a failed load into text.
class SceneFile : public ::testing::Test {
 protected:
  // Scenes name component types by string, so the types must be registered before a test loads
  // anything. Repeated calls do nothing.
  void SetUp() override { RegisterProbes(); }

  // The message of the SceneError that loading `json` throws, or "" when it loads.
  std::string LoadError(const std::string& json) {
    t.AddScene("Broken", json);
    try {
      // This call loads at once, so the error is thrown here and can be caught. LoadScene would
      // put the load off to the next frame. An exception of another type is not caught and fails
      // the test.
      t->LoadSceneNow("Broken");
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }

  TestGame t;
};

TEST_F(SceneFile, ReadsEveryFieldKind) {
  t.AddScene("S", R"({"objects": [
    {"name": "Target", "children": [{"name": "Leaf"}]},
    {"name": "Holder", "tag": "Wall", "components": [
      {"type": "Probe", "label": "x", "count": -3, "speed": 2.5, "flag": true, "point": [1, 2],
       "tint": "#FF000080", "other": "Target/Leaf", "otherProbe": "Holder",
       "targets": ["Target", "", null]},
      {"type": "ProbeList", "mode": 1, "steps": [
        {"wait": 0.5, "mode": "FAST", "values": [1, 2, 3]}, {}]}]}]})");
  t.Load("S");
  auto* p = t.Object("Holder").GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "x");
  EXPECT_EQ(p->count, -3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  // Two numbers are enough for a Vec3 field, and z stays 0.
  EXPECT_EQ(p->point, (Vec3{1, 2, 0}));
  // The last hex pair is alpha: 0x80 is 128, so a is 128/255, about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->other.get(), &t.Object("Target/Leaf"));
  // A component reference is written as an object path and resolves to the matching component on
  // that object, here the probe itself.
  EXPECT_EQ(p->otherProbe.get(), p);
  // An entry that refers to nothing still takes its slot, so later indexes do not shift.
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[0].get(), &t.Object("Target"));
  EXPECT_FALSE(p->targets[1].exists());
  auto* list = t.Object("Holder").GetComponent<ProbeList>();
  // The list gives its mode as the number 1 and its first step gives it by name; both read as
  // FAST.
  EXPECT_EQ(list->mode, ProbeMode::FAST);
  ASSERT_EQ(list->steps.size(), 2u);
  EXPECT_EQ(list->steps[0].mode, ProbeMode::FAST);
  EXPECT_EQ(list->steps[0].values, (std::vector<int32_t>{1, 2, 3}));
  // The empty step {} still adds an element, which keeps the default member values.
  EXPECT_EQ(list->steps[1].wait, 0);
}

// `what` labels failures and also becomes the test's name, so it must stay unique even after
// punctuation is replaced by underscores.
struct BadScene {
  const char* what;
  const char* json;
  std::vector<std::string> mentions;  // parts the message must contain
};

class SceneFileErrors : public SceneFile, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrors, NameFileObjectAndField) {
  std::string message = LoadError(GetParam().json);
  // An empty message means the scene loaded. Stopping here avoids a string of misleading failures
  // from the searches below.
  ASSERT_FALSE(message.empty()) << GetParam().what << " loaded";
  // "Broken" is the scene name LoadError uses, and it stands for the file in the message.
  EXPECT_NE(message.find("Broken"), std::string::npos) << message;
  for (const auto& part : GetParam().mentions) EXPECT_NE(message.find(part), std::string::npos) << message;
}

// Objects are named by their full path, so B inside A is 'A/B', and an object without a name is
// given by its index, as in 'A/#0'. Field paths count from zero too: in steps [{}, {"values": [1,
// true]}] the bad value is steps[1].values[1]. In the last case Take needs a SceneObject argument,
// which the button does not supply, and that is refused at load rather than at the press.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFileErrors,
    ::testing::Values(
        BadScene{"bad JSON", R"({"objects": [ {"name": "A", }]})", {"invalid JSON"}},
        BadScene{"unknown component", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Nope"}]}]}]})", {"object 'A/B'", "unknown component type 'Nope'"}},
        BadScene{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 1}]}]})",
                 {"object 'A'", "Probe.sped", "unknown field"}},
        BadScene{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "3"}]}]})",
                 {"object 'A'", "Probe.count", "whole number"}},
        BadScene{"fraction for an integer", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
                 {"Probe.count"}},
        BadScene{"bad enum", R"({"objects": [{"name": "A", "components": [{"type": "ProbeList", "mode": "MEDIUM"}]}]})",
                 {"ProbeList.mode", "MEDIUM", "SLOW, FAST"}},
        BadScene{"nested field", R"({"objects": [{"name": "A", "components": [{"type": "ProbeList",
            "steps": [{}, {"values": [1, true]}]}]}]})", {"ProbeList.steps[1].values[1]"}},
        BadScene{"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "Gone/There"}]}]})",
                 {"object 'A'", "Probe.other", "Gone/There"}},
        BadScene{"reference without the component", R"({"objects": [{"name": "A"}, {"name": "B",
            "components": [{"type": "Probe", "otherProbe": "A"}]}]})", {"object 'B'", "Probe.otherProbe"}},
        BadScene{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", {"object 'A'", "colour"}},
        BadScene{"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})", {"A/#0", "name"}},
        BadScene{"short vector", R"({"objects": [{"name": "A", "position": [1]}]})", {"position"}},
        BadScene{"a button not passing itself to a method that takes it", R"({"objects": [{"name": "A",
            "components": [{"type": "Probe"}, {"type": "UiElement"}, {"type": "Button", "target": "A", "method": "Take"}]}]})",
                 {"object 'A'", "Button.method", "Take"}}),
    [](const auto& param) {
      // GoogleTest accepts only letters, digits and underscores here, so "bad JSON" becomes
      // "bad_JSON". The cast matters because isalnum is undefined for negative char values.
      std::string name = param.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A load that fails must leave the running scene whole: both its name and its objects are checked
// after the error.
TEST_F(SceneFile, FailedLoadKeepsTheCurrentScene) {
  t.AddScene("Good", R"({"objects": [{"name": "Keep"}]})");
  t.Load("Good");
  EXPECT_FALSE(LoadError(R"({"objects": 3})").empty());
  EXPECT_EQ(t->sceneName(), "Good");
  EXPECT_NE(t->Find("Keep"), nullptr);
}

// A deferred load fails inside a frame, where the caller of LoadScene can no longer catch it. The
// game therefore keeps the message in loadError and asks to quit. A name shaped like a path gets
// the same "no scene named" answer.
TEST_F(SceneFile, DeferredLoadOfMissingSceneQuitsWithError) {
  t.AddScene("Good", R"({"objects": [{"name": "Keep"}]})");
  t.Load("Good");
  t->LoadScene("../etc/passwd");
  t.Frames(1);
  ASSERT_TRUE(t->loadError().has_value());
  EXPECT_NE(t->loadError()->find("no scene named"), std::string::npos);
  EXPECT_TRUE(t->quitRequested());
}

// Stands outside the fixture because its TestGame is built with `true`, while the fixture's member
// uses the default.
TEST(SceneContent, ShippedAssetsAreChecked) {
  RegisterProbes();
  TestGame t(true);
  t.AddScene("Sprites", R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "no_such_sprite"}]}]})");
  try {
    t->LoadSceneNow("Sprites");
    // FAIL returns from the test, so reaching this line ends it as failed without entering the
    // catch below.
    FAIL() << "a missing sprite loaded";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_sprite"), std::string::npos);
  }
}

}  // namespace
}  // namespace rollmaze
