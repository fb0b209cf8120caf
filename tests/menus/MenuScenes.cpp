/*
 * Builds scenes as JSON values and reads back the state of the game loaded from them. The builders
 * nest into one another, and SceneOf turns the finished objects into the text a TestGame loads;
 * the readers then find objects by path.
 */
#include "menus/MenuScenes.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/UiAnimator.h"
#include "support/TestGame.h"

namespace rollmaze::testing {

using nlohmann::json;

json UiObject(const std::string& name, Vec2 at, json components, json children) {
  // The caller's array is a copy, so this insertion stays local. It needs an array, even an empty
  // one.
  components.insert(components.begin(), json{{"type", "UiElement"}, {"size", {100, 100}}});
  return {{"name", name}, {"position", {at.x, at.y, 0}}, {"components", components}, {"children", children}};
}

json ButtonTo(const std::string& target, const std::string& method, bool passSelf) {
  return {{"type", "Button"}, {"target", target}, {"method", method}, {"passSelf", passSelf}};
}

json Animator(const std::string& from) {
  return {{"type", "UiAnimator"}, {"from", from}, {"distance", 1400}, {"duration", 0.3}};
}

json AudioObject(const std::string& name) {
  // The extra braces make components an array holding one object.
  return {{"name", name}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}};
}

std::string SceneOf(const std::vector<json>& objects) {
  return json{{"objects", objects}}.dump();
}

UiAnimator* AnimatorAt(TestGame& t, const std::string& path) {
  auto* animator = t.Object(path).GetComponent<UiAnimator>();
  // EXPECT records the failure but doesn't stop, so callers still receive the nullptr.
  EXPECT_NE(animator, nullptr) << path << " has no UiAnimator";
  return animator;
}

bool ActiveSelf(TestGame& t, const std::string& path) { return t.Object(path).activeSelf(); }

bool AudioEnabled(TestGame& t, const std::string& path) {
  auto* source = t.Object(path).GetComponent<AudioSource>();
  EXPECT_NE(source, nullptr) << path << " has no AudioSource";
  return source && source->enabled();
}

}  // namespace rollmaze::testing
