// The ball's own reactions to the finish, enemies and walls, for each of the three components
// that carry them: PlayerController (rating threshold 4, walls ignored), DragPlayer (5, walls
// stop) and FingerDragPlayer (3, walls stop).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallScenes.h"
#include "platform/PhysicsBody2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/PreferenceStore.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

using nlohmann::json;
using testing::BallObject;
using testing::Block;
using testing::BodyAt;
using testing::CameraObject;
using testing::SceneOf;
using testing::UiObject;

constexpr float kStep = PhysicsWorld2D::kFixedStep;

// One row of expected behaviour. The component JSON goes onto the ball unchanged, so adding a
// reactor to kReactors puts it through every test that loops over the table.
struct Reactor {
  const char* name;
  json component;
  int32_t threshold;
  bool wallStops;
};

const Reactor kReactors[] = {
    {"PlayerController", {{"type", "PlayerController"}, {"player", "Ball"}}, 4, false},
    {"DragPlayer", {{"type", "DragPlayer"}}, 5, true},
    {"FingerDragPlayer", {{"type", "FingerDragPlayer"}, {"player", "Ball"}}, 3, true},
};

// The name must match an entry of kReactors, because the search result is dereferenced directly.
const Reactor& ReactorNamed(const std::string& name) {
  return *std::find_if(std::begin(kReactors), std::end(kReactors),
                       [&](const Reactor& r) { return r.name == name; });
}

// A level with the ball carrying one reacting component, and a finish, an enemy and a wall
// waiting off to the side until a test moves them onto the ball.
class ContactLevel {
 public:
  // The blocks wait five units out, far beyond the ball's 0.4 radius, so no contact exists until a
  // test asks for one. Finish and enemy are triggers, while the wall is a solid box.
  explicit ContactLevel(const Reactor& reactor, bool withUi = true) {
    std::vector<json> objects = {CameraObject(), BallObject({0, 0}, json::array({reactor.component})),
                                 Block("Finish", "Finish", {5, 0}, {0.5f, 0.5f}, true),
                                 Block("Enemy", "Enemy", {-5, 0}, {0.5f, 0.5f}, true),
                                 Block("Wall", "Wall", {0, 5}, {0.5f, 0.5f})};
    // Without this object there are no "UI/..." panels to look up, so a test that passes false
    // does not call Shown.
    if (withUi) objects.push_back(UiObject());
    t.AddScene("Contacts", SceneOf(objects));
    t.Load("Contacts");
    t.Frames(2, kStep);  // the UI registers and the steering takes its body
  }

  // Puts the block on the ball; the overlap begins in the next frame's physics step.
  void Touch(const std::string& block) {
    // The ball's position is read at the moment of the call, so the block also lands on a ball
    // that has been moving.
    t.Object(block).SetPosition(t.Object("Ball").position());
    t.Frames(1, kStep);
  }
  // Ends the overlap: the block goes far from the ball and one frame runs. A later Touch with the
  // same block then begins a new contact instead of continuing the old one.
  void Leave(const std::string& block) {
    t.Object(block).SetPosition({20, 20, 0});
    t.Frames(1, kStep);
  }
  bool Shown(const std::string& panel) { return t.Object("UI/" + panel).activeSelf(); }
  // A counter that was never written reads as 0, the same as no ad counted.
  int32_t Ads() { return t.prefs().GetInt(StoreKeys::kAds, 0); }

  TestGame t;
};

TEST(BallContacts, FinishOpensTheRatingPromptOnlyAtTheComponentsThreshold) {
  // An empty optional leaves its key unset, which differs from storing a value. The rows show that
  // the prompt needs RatePanel to equal the component's own threshold exactly, neither below nor
  // above, and that a stored Rate of 5 suppresses it where 4 does not.
  struct Case {
    const char* reactor;
    std::optional<int32_t> ratePanel, rate;
    bool prompt;
  };
  const Case cases[] = {
      {"PlayerController", 4, std::nullopt, true},
      {"PlayerController", 4, 4, true},
      {"PlayerController", 4, 5, false},
      {"PlayerController", 3, std::nullopt, false},
      {"PlayerController", 5, std::nullopt, false},
      {"PlayerController", std::nullopt, std::nullopt, false},
      {"DragPlayer", 5, std::nullopt, true},
      {"DragPlayer", 5, 5, false},
      {"DragPlayer", 4, std::nullopt, false},
      {"DragPlayer", 3, std::nullopt, false},
      {"FingerDragPlayer", 3, std::nullopt, true},
      {"FingerDragPlayer", 3, 5, false},
      {"FingerDragPlayer", 5, std::nullopt, false},
      {"FingerDragPlayer", 4, std::nullopt, false},
  };
  for (const Case& c : cases) {
    // Unset preferences appear as -1 in the trace, which no row uses as a real value.
    SCOPED_TRACE(std::string(c.reactor) + " RatePanel " + std::to_string(c.ratePanel.value_or(-1)) +
                 " Rate " + std::to_string(c.rate.value_or(-1)));
    ContactLevel level(ReactorNamed(c.reactor));
    // Both preferences are written after the scene has loaded and run, so the expected results
    // hold only if the component reads them at the contact and not at its start.
    if (c.ratePanel) level.t.prefs().SetInt(StoreKeys::kRatePanel, *c.ratePanel);
    if (c.rate) level.t.prefs().SetInt(StoreKeys::kRate, *c.rate);

    level.Touch("Finish");
    // The contact logs the stored RatePanel value, or 0 when the key is unset, whether or not the
    // prompt opens.
    EXPECT_EQ(level.t.app.logs, std::vector<std::string>{std::to_string(c.ratePanel.value_or(0))});
    // The prompt is due in the same frame as the contact, whereas the win panel is given 1.5
    // seconds.
    EXPECT_EQ(level.Shown("RatePanel"), c.prompt);

    level.t.RunFor(1.5f);
    // Prompt and win panel exclude each other. With PlayerController and RatePanel 4, an unset
    // Rate gives the prompt and no ad count; with Rate 5 the win panel opens and the count becomes
    // 1.
    EXPECT_EQ(level.Shown("WinPanel"), !c.prompt);
    EXPECT_EQ(level.Ads(), c.prompt ? 0 : 1);
  }
}

TEST(BallContacts, RepeatedFinishContactsCountOnce) {
  for (const Reactor& r : kReactors) {
    SCOPED_TRACE(r.name);
    ContactLevel level(r);
    for (int i = 0; i < 3; ++i) {
      // Each round makes a separate contact, three in all, yet a single "0" may be logged and the
      // ad counter may rise only to 1.
      level.Touch("Finish");
      level.Leave("Finish");
    }
    level.t.RunFor(2);
    EXPECT_EQ(level.t.app.logs, (std::vector<std::string>{"0"}));
    EXPECT_TRUE(level.Shown("WinPanel"));
    EXPECT_EQ(level.Ads(), 1);
  }
}

TEST(BallContacts, TheFirstOfFinishAndEnemyDecidesTheLevel) {
  // The second touch must change nothing: after an enemy, the finish adds no "0" to the log and
  // opens no win panel, and a second enemy adds no second "Fail".
  struct Case {
    std::vector<const char*> touches;
    std::vector<std::string> logs;  // after the panel's wait
    bool won, failed;
  };
  const Case cases[] = {
      {{"Finish", "Enemy"}, {"0"}, true, false},
      {{"Enemy", "Finish"}, {"Fail", "Open"}, false, true},
      {{"Enemy", "Enemy"}, {"Fail", "Open"}, false, true},
  };
  for (const Reactor& r : kReactors) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.name) + " " + c.touches[0] + " then " + c.touches[1]);
      ContactLevel level(r);
      PhysicsBody2D* body = BodyAt(level.t.game(), "Ball");
      ASSERT_NE(body, nullptr);
      // The ball needs a velocity of its own here, otherwise the zero expected after the first
      // touch would prove nothing.
      body->SetVelocity({0.5f, 0});
      level.Touch(c.touches[0]);
      EXPECT_EQ(body->velocity(), (Vec2{0, 0})) << "the decision halts the ball";
      // Needed above all for the Enemy, Enemy row, where the same block has to leave before it can
      // begin a second contact.
      level.Leave(c.touches[0]);
      level.Touch(c.touches[1]);
      level.t.RunFor(1.5f);
      EXPECT_EQ(level.t.app.logs, c.logs);
      EXPECT_EQ(level.Shown("WinPanel"), c.won);
      EXPECT_EQ(level.Shown("FailPanel"), c.failed);
      EXPECT_EQ(level.Ads(), c.won ? 1 : 0);
    }
  }
}

TEST(BallContacts, RoutinesEndWithTheBall) {
  for (const Reactor& r : kReactors) {
    for (const char* block : {"Finish", "Enemy"}) {
      SCOPED_TRACE(std::string(r.name) + " " + block);
      ContactLevel level(r);
      level.Touch(block);
      // Half a second falls between the contact and the panel, so the reaction is still waiting
      // when the ball is switched off. The further 1.5 seconds would be long enough for the panel
      // to open if the wait went on.
      level.t.RunFor(0.5f);
      level.t.Object("Ball").SetActive(false);
      level.t.RunFor(1.5f);
      EXPECT_FALSE(level.Shown("WinPanel"));
      EXPECT_FALSE(level.Shown("FailPanel"));
      EXPECT_EQ(level.Ads(), 0);
    }
  }
}

TEST(BallContacts, WallContactStopsTheSteeredBallAtOnce) {
  for (const Reactor& r : kReactors) {
    SCOPED_TRACE(r.name);
    ContactLevel level(r);
    PhysicsBody2D* body = BodyAt(level.t.game(), "Ball");
    ASSERT_NE(body, nullptr);
    // The ball's collider is a trigger, so the wall does not hold it back physically. A velocity
    // of zero after the touch is the component's doing, and PlayerController keeps its 0.5.
    body->SetVelocity({0, 0.5f});
    level.Touch("Wall");
    Vec2 expected = r.wallStops ? Vec2{0, 0} : Vec2{0, 0.5f};
    EXPECT_NEAR(body->velocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(body->velocity().y, expected.y, 1e-5f);
    // A wall decides nothing about the level, so neither a finish nor a fail line may appear.
    EXPECT_TRUE(level.t.app.logs.empty());
  }
}

TEST(BallContacts, WithoutALevelScreenOnlyTheLogLinesAreWritten) {
  for (const Reactor& r : kReactors) {
    SCOPED_TRACE(r.name);
    ContactLevel level(r, false);
    // The stored value sits exactly at the threshold, so the finish takes the prompt's path
    // although there is no prompt to open.
    level.t.prefs().SetInt(StoreKeys::kRatePanel, r.threshold);
    level.Touch("Finish");
    // The enemy still logs "Fail" after the finish, unlike in a level with the UI, where the first
    // contact silences the second. "Open" stays absent too.
    level.Touch("Enemy");
    level.t.RunFor(1.5f);
    EXPECT_EQ(level.t.app.logs, (std::vector<std::string>{std::to_string(r.threshold), "Fail"}));
  }
}

}  // namespace
}  // namespace rollmaze
