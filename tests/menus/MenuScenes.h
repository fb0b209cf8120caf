#pragma once
// Scene text for the menu tests, built from JSON pieces: UI objects placed in canvas units,
// buttons bound to a screen component, animators.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace rollmaze {
class TestGame;
class UiAnimator;
}

namespace rollmaze::testing {

// A 100x100 UI element at a point in canvas units relative to its parent, with further components
// and children.
nlohmann::json UiObject(const std::string& name, Vec2 at, nlohmann::json components = nlohmann::json::array(),
                        nlohmann::json children = nlohmann::json::array());

// A button calling `method` of the first component having it on the object at `target`, passing
// the button's own object when `passSelf`.
nlohmann::json ButtonTo(const std::string& target, const std::string& method, bool passSelf = false);

// A UiAnimator sliding from `from` ("Left", "Right", "Top", "Bottom", "Scale").
nlohmann::json Animator(const std::string& from = "Bottom");

// An object with a silent AudioSource (no clip).
nlohmann::json AudioObject(const std::string& name);

// An empty scene, to stand for the scenes a menu leads to.
inline constexpr const char* kEmptyScene = R"({"objects": []})";

// A scene of these objects.
std::string SceneOf(const std::vector<nlohmann::json>& objects);

// The animator on the object at `path`; nullptr (and a test failure) when there is none.
UiAnimator* AnimatorAt(TestGame& t, const std::string& path);

// Whether the object at `path` has its own active flag set.
bool ActiveSelf(TestGame& t, const std::string& path);

// Whether the audio source on the object at `path` is enabled.
bool AudioEnabled(TestGame& t, const std::string& path);

}  // namespace rollmaze::testing
