#pragma once
// Scene text for the ball tests: a camera, the level screens' UI, a ball and blocks (walls, the
// finish, enemies) built from JSON pieces.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace rollmaze {
class Game;
class PhysicsBody2D;
}

namespace rollmaze::testing {

// "Camera" at (0, 0, -10), 5 units of half height: on the default 540x960 screen 96 px a unit,
// the world origin at the screen's centre.
nlohmann::json CameraObject();

// "UI" with its "WinPanel", "FailPanel" and "RatePanel" children wired in.
nlohmann::json UiObject();

// "Ball" at `at`: a gravity-free dynamic body, a trigger circle of radius 0.4 and `components`.
nlohmann::json BallObject(Vec2 at, const nlohmann::json& components,
                          const nlohmann::json& children = nlohmann::json::array());

// The four wall sensors as children "Left", "Right", "Up", "Down" of the ball: trigger boxes
// 0.1 deep and 0.5 long just outside the ball's circle, wired to each other and to the
// PlayerController on `controller` (an object path).
nlohmann::json SensorChildren(const std::string& controller);

// A box `size` at `at` with a tag; a trigger when asked.
nlohmann::json Block(const std::string& name, const std::string& tag, Vec2 at, Vec2 size,
                     bool trigger = false);

// A scene of these objects.
std::string SceneOf(const std::vector<nlohmann::json>& objects);

// The screen pixel at which the main camera shows a world point.
Vec2 ScreenAt(Game& game, Vec2 world);

// The body of the object at `path`, or nullptr.
PhysicsBody2D* BodyAt(Game& game, const std::string& path);

}  // namespace rollmaze::testing
