/*
 * Builds scene descriptions as JSON values and finds things in the game that runs them. A test
 * collects the object pieces in a list, SceneOf wraps them and turns them into the text that is
 * loaded, and the lookup helpers then work on the loaded game. Objects refer to each other by
 * path, such as "UI/WinPanel" or "Ball/Left", so a renamed object needs its references changed as
 * well.
 */
#include "BallScenes.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Game.h"
#include "platform/PhysicsBody2D.h"

namespace rollmaze::testing {

using nlohmann::json;

json CameraObject() {
  return {{"name", "Camera"},
          {"position", {0, 0, -10}},
          {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}};
}

json UiObject() {
  return {{"name", "UI"},
          {"components",
           {{{"type", "UI"},
             {"winPanel", "UI/WinPanel"},
             {"failPanel", "UI/FailPanel"},
             {"ratePanel", "UI/RatePanel"}}}},
          {"children", {{{"name", "WinPanel"}}, {{"name", "FailPanel"}}, {{"name", "RatePanel"}}}}};
}

json BallObject(Vec2 at, const json& components, const json& children) {
  json all = {{{"type", "PhysicsBody2D"}, {"gravityScale", 0}},
              {{"type", "CircleCollider2D"}, {"radius", 0.4}, {"isTrigger", true}}};
  // The caller's components follow the body and the collider, in the order given.
  for (const json& c : components) all.push_back(c);
  return {{"name", "Ball"}, {"position", {at.x, at.y, 0}}, {"components", all}, {"children", children}};
}

namespace {

// The references are merged into the sensor component beside its type, while the trigger box stays
// a component of its own.
json Sensor(const std::string& name, const std::string& type, Vec2 at, Vec2 size,
            const json& references) {
  json sensor = {{"type", type}};
  sensor.update(references);
  return {{"name", name},
          {"position", {at.x, at.y, 0}},
          {"components",
           {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", true}}, sensor}}};
}

}  // namespace

json SensorChildren(const std::string& controller) {
  const json refs = {{"left_Coll", "Ball/Left"},
                     {"right_Coll", "Ball/Right"},
                     {"up_Coll", "Ball/Up"},
                     {"down_Coll", "Ball/Down"},
                     {"pController", controller}};
  // Copies the references without the sensor's own entry: Left gets right_Coll, up_Coll, down_Coll
  // and pController, but no left_Coll.
  auto without = [&](const char* own) {
    json r = refs;
    r.erase(own);
    return r;
  };
  // The side sensors are narrow and tall, the upper and lower ones wide and flat. Centred 0.45 out
  // and 0.1 deep, each covers 0.4 to 0.5, starting right at the edge of the ball's 0.4 circle.
  const Vec2 across{0.1f, 0.5f}, along{0.5f, 0.1f};
  return {Sensor("Left", "LeftCollision", {-0.45f, 0}, across, without("left_Coll")),
          Sensor("Right", "RightCollision", {0.45f, 0}, across, without("right_Coll")),
          Sensor("Up", "UpCollision", {0, 0.45f}, along, without("up_Coll")),
          Sensor("Down", "DownCollision", {0, -0.45f}, along, without("down_Coll"))};
}

json Block(const std::string& name, const std::string& tag, Vec2 at, Vec2 size, bool trigger) {
  return {{"name", name},
          {"tag", tag},
          {"position", {at.x, at.y, 0}},
          {"components",
           {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", trigger}}}}};
}

std::string SceneOf(const std::vector<json>& objects) {
  return json{{"objects", objects}}.dump();
}

Vec2 ScreenAt(Game& game, Vec2 world) {
  Camera* camera = game.mainCamera();
  if (!camera) {
    // Marks the test as failed without ending it, so the caller carries on with a zero position.
    ADD_FAILURE() << "no main camera";
    return {};
  }
  return camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

// A missing object and an object without a body both give nullptr, so callers check the result
// before using it.
PhysicsBody2D* BodyAt(Game& game, const std::string& path) {
  SceneObject* o = game.Find(path);
  return o ? o->GetComponent<PhysicsBody2D>() : nullptr;
}

}  // namespace rollmaze::testing
