// The shipped "GamePlay" scene: it loads, sets up each level, its buttons work, and level 1 can be
// played to the win panel by steering the ball with a finger.

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsNetwork.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/TextLabel.h"
#include "play/LevelSelection.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;

// Plays the real "GamePlay" scene through stored settings, button taps and simulated touches. A
// test writes the mode and level to the store, then loads the scene, since the level is set up
// from those values at the start. To finish a level, PathThrough searches the floor around the
// walls and DragAlong moves a finger along the result, frame by frame. SetUp clears the shared
// advertising state and the _Targets flag, which are static and would otherwise carry over between
// tests.
class GamePlayScene : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsNetwork::ResetSharedState();
    LevelSelection::_Targets = false;
  }
  // The one frame after loading lets the level set itself up; before it, the stored mode and level
  // have not yet been shown to take effect.
  void Start() {
    t.Load("GamePlay");
    t.Frames(1);
  }
  bool Active(const std::string& path) { return t.Object(path).activeInHierarchy(); }
  // Counts upwards from "Level1" and stops at the first missing number, so the level names must
  // run without a gap.
  int LevelCount() {
    int n = 0;
    while (t->Find("Level" + std::to_string(n + 1))) ++n;
    return n;
  }
  Vec2 ToScreen(Vec2 world) {
    Vec3 p = t->mainCamera()->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  // Floor cell centres from the level's start to its finish, one cell apart, avoiding walls.
  std::vector<Vec2> PathThrough(const std::string& level) {
    std::vector<Bounds2D> walls;
    for (const auto& wall : t.Object(level + "/Walls").children())
      if (auto* c = wall->GetComponent<Collider2D>()) walls.push_back(c->WorldBounds());
    auto free = [&](Vec2 p) {
      // The comparisons are strict, so a point exactly on a wall's edge still counts as free.
      for (const auto& b : walls)
        if (p.x > b.minX && p.x < b.maxX && p.y > b.minY && p.y < b.maxY) return false;
      return true;
    };
    Vec2 start = t.Object(level + "/Start").position().xy();
    Vec2 finish = t.Object(level + "/Finish").position().xy();
    using Cell = std::pair<int, int>;
    auto at = [&](Cell c) { return Vec2{start.x + static_cast<float>(c.first), start.y + static_cast<float>(c.second)}; };
    // Breadth-first search, so the path found has the fewest cells. The map holds each cell's
    // predecessor and also marks it as visited; the start is entered as its own predecessor so
    // that it is not visited again.
    std::map<Cell, Cell> from{{{0, 0}, {0, 0}}};
    std::deque<Cell> frontier{{0, 0}};
    std::optional<Cell> goal;
    while (!frontier.empty() && !goal) {
      Cell c = frontier.front();
      frontier.pop_front();
      for (Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
        Cell n{c.first + step.first, c.second + step.second};
        // The limit of 20 cells each way keeps the search finite when the level is not fully
        // closed by walls.
        if (std::abs(n.first) > 20 || std::abs(n.second) > 20 || from.count(n) || !free(at(n))) continue;
        from[n] = c;
        frontier.push_back(n);
        if (Distance(at(n), finish) < 0.1f) goal = n;
      }
    }
    std::vector<Vec2> path;
    if (!goal) return path;
    // Walks back from the finish and inserts at the front, which puts the cells in playing order.
    // The start cell is left out because the ball already lies there; an unreachable finish gives
    // an empty path.
    for (Cell c = *goal; c != Cell{0, 0}; c = from[c]) path.insert(path.begin(), at(c));
    return path;
  }
  // Drags the ball along the path with a finger resting on it, a small step each frame.
  void DragAlong(const std::vector<Vec2>& path) {
    // The touch has to begin on the ball itself, and one frame passes so that the press is seen
    // before the first move.
    Vec2 finger = t.Object("Ball").position().xy();
    t->input().SetTouch(ToScreen(finger), TouchPhase::Began);
    t.Frames(1);
    for (Vec2 target : path) {
      while (Distance(finger, target) > 1e-4f) {
        Vec2 d = target - finger;
        float len = Length(d);
        // The last step lands exactly on the target, which ends the loop without overshooting. A
        // one-unit cell takes 13 frames: twelve steps of 0.08 cover 0.96, and the thirteenth
        // covers the rest.
        finger = len <= 0.08f ? target : finger + d * (0.08f / len);
        t->input().SetTouch(ToScreen(finger), TouchPhase::Moved);
        t.Frames(1);
      }
    }
    t->input().SetTouch(ToScreen(finger), TouchPhase::Ended);
    t.Frames(1);
  }

  TestGame t{true};
};

TEST_F(GamePlayScene, LoadsWithTheFirstLevelAndTheScreens) {
  Start();
  ASSERT_GE(LevelCount(), 6);
  EXPECT_TRUE(Active("Level1"));
  for (int i = 2; i <= LevelCount(); ++i) EXPECT_FALSE(Active("Level" + std::to_string(i)));
  EXPECT_EQ(t.Object("Ball").position(), t.Object("Level1/Start").position());
  EXPECT_TRUE(Active("Canvas/TopBar/Pause"));
  for (const char* panel : {"WinPanel", "FailPanel", "PausePanel", "RatePanel"})
    EXPECT_FALSE(Active(std::string("Canvas/") + panel)) << panel;
  // The amount is changed after the level has started, so the label must pick up a new value while
  // running, not only at set-up.
  t.prefs().SetInt(keys::kTotelAmount, 3);
  t.RunFor(1.1f);
  EXPECT_EQ(t.Object("Canvas/TopBar/Score").GetComponent<TextLabel>()->text, " 3");
}

// By page of the level screen: every level in one of the modes, taken in turn, and the page's first
// level in all three. Each load of the whole scene costs a good part of a second.
class GamePlaySceneByPage : public GamePlayScene, public ::testing::WithParamInterface<int> {};

TEST_P(GamePlaySceneByPage, EveryLevelSetsUpWithItsDecorations) {
  constexpr int kPages = 6;
  t.Load("GamePlay");
  // Pages divide the levels evenly. With 120 levels, for example, each page has 20, and parameter
  // 2 covers indices 40 to 59.
  int perPage = LevelCount() / kPages;
  ASSERT_GT(perPage, 0);
  int first = GetParam() * perPage;
  for (int mode = 1; mode <= 3; ++mode)
    for (int level = first; level < first + perPage; ++level) {
      // Level indices rotate through the modes: 3 runs in mode 1, 4 in mode 2, 5 in mode 3. The
      // page's first level passes in each mode.
      if (level % 3 != mode - 1 && level != first) continue;
      t.prefs().SetInt(keys::kModeSelection, mode);
      t.prefs().SetInt(keys::kLevelID, level);
      t.prefs().SetInt(keys::kBallNumber, 10);
      // Loads the scene again on each pass, because the values stored just above are read when the
      // level starts.
      Start();
      std::string name = "Level" + std::to_string(level + 1);
      EXPECT_TRUE(Active(name)) << name;
      EXPECT_EQ(t.Object("Ball").position(), t.Object(name + "/Start").position()) << name;
      EXPECT_EQ(Active(name + "/Enemies"), mode == 3) << name;
      EXPECT_EQ(Active("Canvas/TopBar/TimePanel/Time"), mode == 2) << name;
      const char* outer[] = {"/OuterClassic", "/OuterTime", "/OuterEnemy"};
      EXPECT_TRUE(Active(name + outer[mode - 1])) << name;
    }
}

// The upper bound is exclusive, giving parameters 0 to 5; it has to agree with kPages in the test
// body.
INSTANTIATE_TEST_SUITE_P(Pages, GamePlaySceneByPage, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& page) {
                           return "Page" + std::to_string(page.param + 1);
                         });

TEST_F(GamePlayScene, PauseAndResumeButtons) {
  Start();
  t.Tap("Canvas/TopBar/Pause");
  EXPECT_FLOAT_EQ(t->timeScale(), 1e-7f);
  EXPECT_TRUE(Active("Canvas/PausePanel"));
  t.RunFor(0.5f);  // the panel animates in unscaled time
  t.Tap("Canvas/PausePanel/Resume");
  EXPECT_FLOAT_EQ(t->timeScale(), 1.0f);
  EXPECT_TRUE(Active("Canvas/TopBar/Pause"));
}

TEST_F(GamePlayScene, TimedModeCountsDown) {
  t.prefs().SetInt(keys::kModeSelection, 2);
  t.prefs().SetInt(keys::kLevelID, 5);
  Start();
  EXPECT_TRUE(Active("Canvas/TopBar/TimePanel/Time"));
  EXPECT_FALSE(Active("Canvas/TopBar/Restart"));
  // Slightly over two seconds, so the second tick has surely fallen: level index 5 starts at 4:00
  // and now shows 3:58.
  t.RunFor(2.05f);
  EXPECT_EQ(t.Object("Canvas/TopBar/TimePanel/Time").GetComponent<TextLabel>()->text, "3:58");
}

TEST_F(GamePlayScene, LevelOneIsPlayedToTheWinPanel) {
  t.prefs().SetInt(keys::kModeSelection, 1);
  t.prefs().SetInt(keys::kLevelID, 0);
  Start();
  std::vector<Vec2> path = PathThrough("Level1");
  ASSERT_FALSE(path.empty());
  DragAlong(path);
  EXPECT_GT(t.prefs().GetInt(keys::kTotelAmount, 0), 0);  // coins lie on the way
  // Long enough for the win routine's one-second wait after the ball reaches the finish.
  t.RunFor(1.2f);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  EXPECT_EQ(t.prefs().GetInt(keys::kAds, -1), 1);
  EXPECT_EQ(t.prefs().GetInt(keys::kUnlockedLevelStandard, -1), 1);
  t.RunFor(0.6f);
  t.Tap("Canvas/WinPanel/Box/Next");
  // Next moves the stored level index from 0 to 1 and also raises the prompt counter, which was
  // unset, to 1.
  EXPECT_EQ(t.prefs().GetInt(keys::kLevelID, -1), 1);
  EXPECT_EQ(t.prefs().GetInt(keys::kRatePanel, -1), 1);
}

TEST_F(GamePlayScene, TheDraggedBallRollsAndBumpsIntoWalls) {
  t.prefs().SetInt(keys::kModeSelection, 1);
  t.prefs().SetInt(keys::kLevelID, 0);
  t.prefs().SetInt(keys::kSound, keys::kSwitchOn);
  Start();
  // Level 1's start has a wall on its left: a quick drag that way runs into it.
  Vec2 start = t.Object("Ball").position().xy();
  DragAlong({start + Vec2{-1.5f, 0}});
  t.RunFor(0.5f);
  auto bumps = std::count_if(t.audio.played.begin(), t.audio.played.end(), [](const auto& p) { return p.clip == "bump"; });
  EXPECT_EQ(bumps, 1);
  DragAlong(PathThrough("Level1"));
  // The turning is applied to the child "Look", while the ball object itself stays unrotated.
  EXPECT_NE(t.Object("Ball/Look").localRotation().z, 0);
  EXPECT_EQ(t.Object("Ball").rotation().z, 0);
}

TEST_F(GamePlayScene, OneFinishReactionDecidesBetweenPromptAndWin) {
  // The ball's steering decides, with its rating threshold 5; the ball's PlayerController
  // (threshold 4) must not react to the finish as well.
  for (int32_t ratePanel : {4, 5}) {
    // Wiping the store keeps the first pass's advertising and unlock values out of the second, so
    // the counts checked at the end come from one win.
    t.prefs().DeleteAll();
    t.prefs().SetInt(keys::kModeSelection, 1);
    t.prefs().SetInt(keys::kLevelID, 0);
    t.prefs().SetInt(keys::kRatePanel, ratePanel);
    Start();
    DragAlong(PathThrough("Level1"));
    t.RunFor(1.5f);
    EXPECT_EQ(Active("Canvas/RatePanel"), ratePanel == 5) << ratePanel;
    EXPECT_EQ(Active("Canvas/WinPanel"), ratePanel == 4) << ratePanel;
    EXPECT_EQ(t.app.logs.back(), std::to_string(ratePanel));
  }
  // The scene is still that of the last pass, with counter 5 and the prompt open. Answering
  // "Later" resets the counter to 0 and goes on to the win that the prompt had held back.
  t.Tap("Canvas/RatePanel/Box/Later");
  t.RunFor(1.2f);
  EXPECT_TRUE(Active("Canvas/WinPanel"));
  EXPECT_EQ(t.prefs().GetInt(keys::kAds, -1), 1);
  EXPECT_EQ(t.prefs().GetInt(keys::kRatePanel, -1), 0);
}

}  // namespace
}  // namespace rollmaze
