// Level set-up from the stored level, ball and mode, and the unlock that follows a win.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/SpriteRenderer.h"
#include "play/LevelSelection.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;
using nlohmann::json;

// The tests write a level, ball and mode to the preferences, load a generated four-level scene and
// check what its LevelSelection switched on, which sprites it chose and where it put the ball. The
// later ones then raise the static win flag and read the unlock counters back. Preferences have to
// be written before the scene loads, because set-up works from them. They last across reloads
// within a test, and the static flag lasts even across tests.
constexpr int kLevels = 4;

json Drawn(const std::string& name) {
  return {{"name", name}, {"components", json::array({{{"type", "SpriteRenderer"}}})}};
}

// Four levels; marker i sits at (i + 1, -i) with scale 0.5 + i / 10 and rotation 10 i degrees.
std::string LevelsScene(bool timeDisplayActive) {
  json objects = json::array();
  json manager = {{"type", "LevelSelection"}, {"player", "Ball"}, {"timeObj", "TimeDisplay"},
                  {"playerBalls", {"ball_0", "ball_1"}}, {"playerBallsOuter", {"outer_0", "outer_1"}}};
  // The ball starts at a place and with a sprite that no level or ball number uses, so a set-up
  // that did nothing would fail the checks.
  objects.push_back({{"name", "Ball"},
                     {"position", {9, 9, 0}},
                     {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "scene_ball"}}})}});
  // For i = 2 this makes Level3 with its marker at (3, -2), turned by 20 degrees and scaled to
  // 0.7. No two markers agree, so a ball put on the wrong one is noticed.
  for (int i = 0; i < kLevels; ++i) {
    std::string level = "Level" + std::to_string(i + 1);
    float s = 0.5f + 0.1f * static_cast<float>(i);
    objects.push_back({{"name", level},
                       {"children",
                        {{{"name", "Start"},
                          {"position", {i + 1, -i, 0}},
                          {"rotation", {0, 0, 10 * i}},
                          {"scale", {s, s, 1}}},
                         {{"name", "Enemies"}},
                         Drawn("OuterClassic"), Drawn("OuterTime"), Drawn("OuterEnemy")}}});
    // These six lists grow together, so the same index means the same level in each of them.
    manager["levels"].push_back(level);
    manager["pSize"].push_back(level + "/Start");
    manager["enemy"].push_back(level + "/Enemies");
    manager["playerBallOuterClassicMode"].push_back(level + "/OuterClassic");
    manager["playerBallOuterTimeMode"].push_back(level + "/OuterTime");
    manager["playerBallOuterEnemiesMode"].push_back(level + "/OuterEnemy");
  }
  objects.push_back({{"name", "TimeDisplay"}, {"active", timeDisplayActive}});
  objects.push_back({{"name", "Manager"}, {"components", json::array({manager})}});
  return json{{"objects", objects}}.dump();
}

class LevelSetUp : public ::testing::Test {
 protected:
  // The flag is static: one left raised by an earlier test would be consumed by this test's first
  // set-up and could change a counter.
  void SetUp() override { LevelSelection::_Targets = false; }
  // Can be called repeatedly in a test: each call loads the scene anew while the preferences stay.
  // The single frame lets the set-up run before anything is checked.
  void Start(bool timeDisplayActive = true) {
    t.AddScene("Levels", LevelsScene(timeDisplayActive));
    t.Load("Levels");
    t.Frames(1);
  }
  bool Active(const std::string& path) { return t.Object(path).activeSelf(); }
  std::string Sprite(const std::string& path) {
    // The component is used without a null check, so the path must name an object that has a
    // SpriteRenderer.
    return t.Object(path).GetComponent<SpriteRenderer>()->sprite.name;
  }
  std::string Level(int index) { return "Level" + std::to_string(index + 1); }
  // The one active level's index, or -1 when none or several are.
  int ActiveLevel() {
    int found = -1;
    // A second active level turns the index into -2, and it stays there however many follow:
    // levels 0 and 2 active give -1, 0, -2 and so the result -1.
    for (int i = 0; i < kLevels; ++i)
      if (Active(Level(i))) found = found == -1 ? i : -2;
    return found < 0 ? -1 : found;
  }
  // Every enemy group and outer ball of every level is inactive, except those in `shown`.
  void ExpectDecorationsOff(const std::vector<std::string>& shown = {}) {
    for (int i = 0; i < kLevels; ++i)
      for (const char* child : {"/Enemies", "/OuterClassic", "/OuterTime", "/OuterEnemy"}) {
        std::string path = Level(i) + child;
        // The comparison works both ways: a path in the list must be active, and a path not in it
        // must be inactive.
        EXPECT_EQ(Active(path), std::find(shown.begin(), shown.end(), path) != shown.end()) << path;
      }
  }
  void ExpectBallOnMarker(int index) {
    SceneObject& ball = t.Object("Ball");
    SceneObject& marker = t.Object(Level(index) + "/Start");
    EXPECT_EQ(ball.position(), marker.position());
    EXPECT_EQ(ball.rotation(), marker.rotation());
    EXPECT_EQ(ball.localScale(), marker.localScale());
  }
  LevelSelection& manager() { return *t.Object("Manager").GetComponent<LevelSelection>(); }

  TestGame t;
};

TEST_F(LevelSetUp, FreshStorePlaysLevelZeroWithBallZero) {
  // With no mode stored, the time display keeps the state the scene gave it, so both states are
  // tried.
  for (bool timeDisplay : {true, false}) {
    Start(timeDisplay);
    EXPECT_EQ(ActiveLevel(), 0);
    EXPECT_EQ(Sprite("Ball"), "ball_0");
    ExpectDecorationsOff();
    EXPECT_EQ(Active("TimeDisplay"), timeDisplay);
    ExpectBallOnMarker(0);
  }
}

TEST_F(LevelSetUp, ModeChoosesTheDecorations) {
  struct Case {
    int32_t mode;
    bool timeDisplay, enemies;
    const char* outer;
  };
  for (Case c : {Case{1, false, false, "/OuterClassic"}, Case{2, true, false, "/OuterTime"},
                 Case{3, false, true, "/OuterEnemy"}}) {
    t.prefs().SetInt(keys::kModeSelection, c.mode);
    t.prefs().SetInt(keys::kLevelID, 2);
    t.prefs().SetInt(keys::kBallNumber, 1);
    // The time display starts in the opposite of the expected state, so the mode has to switch it
    // on or off for the check to pass.
    Start(!c.timeDisplay);
    EXPECT_EQ(ActiveLevel(), 2) << c.mode;
    EXPECT_EQ(Sprite("Ball"), "ball_1");
    EXPECT_EQ(Active("TimeDisplay"), c.timeDisplay) << c.mode;
    EXPECT_EQ(Active("Level3/Enemies"), c.enemies) << c.mode;
    // The outer ball takes the sprite with the same index as the ball: ball number 1 gives ball_1
    // and outer_1.
    EXPECT_EQ(Sprite(std::string("Level3") + c.outer), "outer_1");
    std::vector<std::string> shown{std::string("Level3") + c.outer};
    if (c.enemies) shown.push_back("Level3/Enemies");
    ExpectDecorationsOff(shown);
    ExpectBallOnMarker(2);
  }
}

TEST_F(LevelSetUp, StoredIndicesOutsideTheSceneStayInside) {
  struct Case {
    int32_t levelId, ballNumber;
    int level;
    const char* sprite;
  };
  // The two indices are limited differently. A level goes to the nearest end, so -3 becomes 0 and
  // both 4 and 99 become 3. A ball number outside the two sprites falls back to 0 on either side,
  // so 2 gives ball_0, not ball_1.
  for (Case c : {Case{-3, -1, 0, "ball_0"}, Case{4, 2, 3, "ball_0"}, Case{99, 99, 3, "ball_0"},
                 Case{3, 1, 3, "ball_1"}}) {
    t.prefs().SetInt(keys::kModeSelection, 1);
    t.prefs().SetInt(keys::kLevelID, c.levelId);
    t.prefs().SetInt(keys::kBallNumber, c.ballNumber);
    Start();
    EXPECT_EQ(ActiveLevel(), c.level) << c.levelId;
    // The manager's own fields hold the limited index too, not the stored number.
    EXPECT_EQ(manager().levelActive, c.level);
    EXPECT_EQ(manager().currentLevel, c.level);
    EXPECT_EQ(Sprite("Ball"), c.sprite) << c.ballNumber;
    EXPECT_TRUE(Active(Level(c.level) + "/OuterClassic"));
    ExpectBallOnMarker(c.level);
  }
}

TEST_F(LevelSetUp, WinRaisesTheModesCounterOnlyAtTheHighestOpenLevel) {
  struct Case {
    const char* name;
    int32_t mode;
    std::optional<int32_t> levelId;
    int32_t standard, time, enemy;  // counters before
    int32_t standardAfter, timeAfter, enemyAfter;
  };
  // A win counts when the level equals its mode's counter: level 3 with counter 3 gives 4, while
  // level 2 is a replay and changes nothing. Two cases are equal and still do not count: index 4
  // lies beyond the four levels, and a level that was never stored is not taken as a win of level
  // 0.
  for (Case c : {
           Case{"timed, highest", 2, 3, 3, 3, 3, 3, 4, 3},
           Case{"timed, replay", 2, 2, 3, 3, 3, 3, 3, 3},
           Case{"classic, highest", 1, 3, 3, 3, 3, 4, 3, 3},
           Case{"enemy, first", 3, 0, 0, 0, 0, 0, 0, 1},
           Case{"no mode", 0, 0, 0, 0, 0, 0, 0, 0},
           Case{"never chosen level", 1, std::nullopt, 0, 0, 0, 0, 0, 0},
           Case{"past the last level", 1, 4, 4, 0, 0, 4, 0, 0},
       }) {
    // Without this the case with no stored level would inherit level 0 from the case before it,
    // match its counter of 0 and raise it.
    t.prefs().DeleteAll();
    t.prefs().SetInt(keys::kModeSelection, c.mode);
    if (c.levelId) t.prefs().SetInt(keys::kLevelID, *c.levelId);
    t.prefs().SetInt(keys::kUnlockedLevelStandard, c.standard);
    t.prefs().SetInt(keys::kUnlockedLevelTime, c.time);
    t.prefs().SetInt(keys::kUnlockedLevelEnemy, c.enemy);
    Start();
    LevelSelection::_Targets = true;
    t.Frames(1);
    EXPECT_FALSE(LevelSelection::_Targets) << c.name;
    // The extra frames show that one win is not counted again later.
    t.Frames(3);
    // The default of -1 differs from every expected value, so a missing counter cannot pass as 0.
    EXPECT_EQ(t.prefs().GetInt(keys::kUnlockedLevelStandard, -1), c.standardAfter) << c.name;
    EXPECT_EQ(t.prefs().GetInt(keys::kUnlockedLevelTime, -1), c.timeAfter) << c.name;
    EXPECT_EQ(t.prefs().GetInt(keys::kUnlockedLevelEnemy, -1), c.enemyAfter) << c.name;
  }
}

TEST_F(LevelSetUp, FlagRaisedTwiceBeforeAFrameCountsOnce) {
  t.prefs().SetInt(keys::kModeSelection, 1);
  // No counter is stored here, and a missing one counts as 0, so winning level 0 raises it to 1.
  t.prefs().SetInt(keys::kLevelID, 0);
  Start();
  LevelSelection::_Targets = true;
  LevelSelection::_Targets = true;
  t.Frames(5);
  EXPECT_EQ(t.prefs().GetInt(keys::kUnlockedLevelStandard, -1), 1);
  // The flag outlives a scene load and is consumed by the next scene's set-up.
  LevelSelection::_Targets = true;
  // The level has to match the counter, now 1, and be stored before the load for the carried-over
  // flag to count as a second win.
  t.prefs().SetInt(keys::kLevelID, 1);
  t.Load("Levels");
  t.Frames(1);
  EXPECT_EQ(t.prefs().GetInt(keys::kUnlockedLevelStandard, -1), 2);
}

}  // namespace
}  // namespace rollmaze
