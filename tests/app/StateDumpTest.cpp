// The state dump: every object of the scene in scene order, with the fields the contract gives.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/RollmazeProcess.h"

namespace rollmaze {
namespace {

using nlohmann::json;

class StateDump : public AppTest {
 protected:
  // Plays a whole new run for each call and overwrites s.json. The lines in `more` come first, so
  // their frames must not exceed `frame`: with a tap on frame 10, DumpAt(10, ...) plays the tap,
  // the state and the quit all on frame 10. The fixed seed gives repeated calls the same random
  // numbers.
  json DumpAt(int frame, const std::string& more = "") {
    ProcessResult r = PlayScript(
        "Demo",
        more + std::to_string(frame) + " state " + path("s.json").string() + "\n" + std::to_string(frame) + " quit\n",
        {"--seed", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(ReadFile(path("s.json")));
  }
};

// The scene file's objects depth first, with their paths.
void SceneOrder(const json& objects, const std::string& prefix, std::vector<std::pair<std::string, json>>& out) {
  // A parent is added before its children, and the path grows on the way down: Canvas,
  // Canvas/Done, Canvas/Done/Label. The entries are copies, so they outlive the parsed file they
  // came from.
  for (const json& o : objects) {
    std::string p = prefix + o["name"].get<std::string>();
    out.emplace_back(p, o);
    if (o.contains("children")) SceneOrder(o["children"], p + "/", out);
  }
}

// A failed assertion here leaves only this function, and the calling test goes on. The size is
// checked before the loop so that no index runs past the array.
void ExpectArray(const json& value, std::vector<float> expected, const std::string& what) {
  ASSERT_TRUE(value.is_array()) << what;
  ASSERT_EQ(value.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(value[i].get<float>(), expected[i], 1e-4) << what << "[" << i << "]";
}

TEST_F(StateDump, ListsEveryObjectInSceneOrderWithItsFields) {
  json dump = DumpAt(0);
  EXPECT_EQ(dump["frame"], 0);
  EXPECT_EQ(dump["scene"], "Demo");
  EXPECT_EQ(dump["timeScale"], 1.0);
  std::vector<std::pair<std::string, json>> scene;
  SceneOrder(json::parse(ReadFile(kContent / "scenes/Demo.json"))["objects"], "", scene);
  const json& objects = dump["objects"];
  // Asserted, since the loop below uses one index for both lists.
  ASSERT_EQ(objects.size(), scene.size());
  for (size_t i = 0; i < scene.size(); ++i) {
    const auto& [objectPath, source] = scene[i];
    const json& o = objects[i];
    EXPECT_EQ(o["path"], objectPath);
    EXPECT_EQ(o["name"], source["name"]);
    // The scene file may leave out tag and active; the dump must then spell out the defaults.
    EXPECT_EQ(o["tag"], source.value("tag", "Untagged")) << objectPath;
    EXPECT_EQ(o["active"], source.value("active", true)) << objectPath;
    for (const char* key : {"activeInHierarchy", "position", "rotation", "scale", "components"})
      EXPECT_TRUE(o.contains(key)) << objectPath << " " << key;
    std::vector<std::string> types;
    for (const json& c : source.value("components", json::array())) types.push_back(c["type"]);
    EXPECT_EQ(o["components"].get<std::vector<std::string>>(), types) << objectPath;
    for (const json& c : source.value("components", json::array())) {
      if (c["type"] == "TextLabel") {
        EXPECT_EQ(o["text"], c["text"]) << objectPath;
      }
      if (c["type"] == "SpriteRenderer") {
        EXPECT_EQ(o["sprite"], c["sprite"]) << objectPath;
      }
    }
    // Checked both ways: an object without a UiElement must not have a screenRect, just as one
    // with it must.
    bool ui = std::find(types.begin(), types.end(), "UiElement") != types.end();
    bool body = std::find(types.begin(), types.end(), "PhysicsBody2D") != types.end();
    EXPECT_EQ(o.contains("screenRect"), ui) << objectPath;
    EXPECT_EQ(o.contains("velocity"), body) << objectPath;
  }
}

TEST_F(StateDump, GivesWorldTransformsScreenRectsCollidersAndFlags) {
  json dump = DumpAt(0);
  std::map<std::string, json> by;
  for (const json& o : dump["objects"]) by[o["path"]] = o;

  // Left, bottom, width, height in pixels: 160 + 220 = 380 and 87.5 + 75 = 162.5. The centre,
  // (270, 125), is half the label's world position of (540, 250) below.
  ExpectArray(by["Canvas/Kick"]["screenRect"], {160, 87.5f, 220, 75}, "Kick screenRect");
  EXPECT_EQ(by["Canvas/Kick"]["sprite"], "button_orange");
  ExpectArray(by["Canvas/Kick/Label"]["position"], {540, 250, 0}, "child label's world position");

  const json& wall = by["Maze/Shelf1"]["colliders"];
  ASSERT_EQ(wall.size(), 1u);
  EXPECT_EQ(wall[0]["shape"], "box");
  ExpectArray(wall[0]["size"], {5.8f, 0.4f}, "box size");
  ExpectArray(wall[0]["offset"], {0, 0}, "box offset");
  EXPECT_EQ(wall[0]["trigger"], false);
  EXPECT_EQ(wall[0]["enabled"], true);
  // Left, bottom, right, top: the box spans 5.8 from -4.0 to 1.8 and 0.4 from 3.0 to 3.4, matching
  // its size.
  ExpectArray(wall[0]["bounds"], {-4.0f, 3.0f, 1.8f, 3.4f}, "box bounds");

  const json& coin = by["Coins/Coin1"]["colliders"][0];
  EXPECT_EQ(coin["shape"], "circle");
  // Compared exactly as a double, so a radius written with float noise, such as 0.30000001, would
  // fail.
  EXPECT_EQ(coin["radius"], 0.3);
  EXPECT_EQ(coin["trigger"], true);
  EXPECT_FALSE(coin.contains("size"));

  // The panel and its label start hidden: own flags differ from the hierarchy's.
  EXPECT_EQ(by["Canvas/Done"]["active"], false);
  EXPECT_EQ(by["Canvas/Done"]["activeInHierarchy"], false);
  EXPECT_EQ(by["Canvas/Done/Label"]["active"], true);
  EXPECT_EQ(by["Canvas/Done/Label"]["activeInHierarchy"], false);
}

// Two separate runs with the same tap and seed, dumped on either side of the kick, stand in for
// one run watched at frames 10 and 13.
TEST_F(StateDump, FollowsTheBallAndItsVelocity) {
  // The tap ends, and the button fires, on frame 11.
  json before = DumpAt(10, "10 tap Kick\n"), after = DumpAt(13, "10 tap Kick\n");
  auto ball = [](const json& dump) {
    for (const json& o : dump["objects"])
      if (o["path"] == "Ball") return o;
    return json();
  };
  json b0 = ball(before), b1 = ball(after);
  float y0 = b0["position"][1], y1 = b1["position"][1];
  EXPECT_GT(y1, y0 + 0.1f);                         // kicked upward
  EXPECT_LT(b0["velocity"][1].get<float>(), 0.0f);  // falling before the kick
  EXPECT_GT(b1["velocity"][1].get<float>(), 5.0f);
  // bounds[1] is the lower edge, which must stay 0.45 below the ball's position; this catches
  // collider bounds that lag behind the moving ball.
  EXPECT_NEAR(b1["colliders"][0]["bounds"][1].get<float>() + 0.45f, y1, 1e-3);
}

}  // namespace
}  // namespace rollmaze
