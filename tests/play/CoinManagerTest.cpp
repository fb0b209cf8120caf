// Coin pickup: counted once and stored at once, label and sound, and the half-second flight.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Collider2D.h"
#include "platform/TextLabel.h"
#include "play/CoinManager.h"
#include "play/StoreKeys.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;
using nlohmann::json;

// A ball at the origin, coins at the given x positions (those within 0.7 touch it at once), a
// coin target at canvas (900, 1800) and a camera at (0, 0) showing 10 units of height.
std::string CoinScene(const std::vector<float>& coinXs, const std::string& otherTag = "Coin") {
  json objects = json::array({
      {{"name", "Main Camera"},
       {"position", {0, 0, -10}},
       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5}}})}},
      {{"name", "Canvas"},
       {"children",
        {{{"name", "CoinIcon"},
          {"position", {900, 1800, 0}},
          {"components", json::array({{{"type", "UiElement"}}})}},
         {{"name", "Score"}, {"components", json::array({{{"type", "TextLabel"}, {"text", "x"}}})}},
         {{"name", "UI"}, {"components", json::array({{{"type", "UI"}, {"Score", "Canvas/Score"}}})}}}}},
      {{"name", "Sounds"},
       {"components",
        json::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
                     {{"type", "SoundManager"}, {"cointTarget", "Canvas/CoinIcon"}, {"coin", "coin"}}})}},
      {{"name", "Ball"},
       {"components", json::array({{{"type", "PhysicsBody2D"}, {"gravityScale", 0}},
                                   {{"type", "CircleCollider2D"}, {"radius", 0.4}},
                                   {{"type", "CoinManager"}}})}},
  });
  for (size_t i = 0; i < coinXs.size(); ++i)
    objects.push_back({{"name", "Coin" + std::to_string(i + 1)},
                       {"tag", i == 0 ? otherTag : "Coin"},
                       {"position", {coinXs[i], 0, 0}},
                       {"scale", {1, 1, 1}},
                       {"components", json::array({{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}})}});
  return json{{"objects", objects}}.dump();
}

class Coins : public ::testing::Test {
 protected:
  // Loads and runs a first frame too short for a physics step, so that every component has
  // begun before the ball can touch a coin.
  void Start(const std::vector<float>& coinXs, const std::string& otherTag = "Coin",
             Vec2 screen = {1080, 1920}) {
    t->SetScreenSize(screen);
    t.AddScene("Coins", CoinScene(coinXs, otherTag));
    t.Load("Coins");
    t.Frames(1, 0.01f);
  }
  int32_t Balance() { return t.prefs().GetInt(keys::kTotelAmount, -1); }
  std::string Label() { return t.Object("Canvas/Score").GetComponent<TextLabel>()->text; }
  size_t CoinSounds() {
    size_t n = 0;
    for (const auto& p : t.audio.played) n += p.clip == "coin";
    return n;
  }
  CoinManager& manager() { return *t.Object("Ball").GetComponent<CoinManager>(); }

  TestGame t;
};

TEST_F(Coins, PickupCountsStoresAndShowsAtOnce) {
  t.prefs().SetInt(keys::kTotelAmount, 7);
  t.prefs().SetInt(keys::kSound, 3);  // the coin sound does not follow the switch
  Start({0.5f});
  t.Frames(1, 0.25f);
  EXPECT_EQ(Balance(), 8);
  EXPECT_EQ(Label(), " 8");
  EXPECT_EQ(CoinSounds(), 1u);
  auto* trigger = t.Object("Coin1").GetComponent<CircleCollider2D>();
  EXPECT_FALSE(trigger->enabled());
  // A further contact with the switched-off coin does not count.
  manager().OnOverlapBegin(*trigger);
  EXPECT_EQ(Balance(), 8);
  EXPECT_EQ(CoinSounds(), 1u);
}

TEST_F(Coins, CoinFliesToTheTopEdgeAboveTheTargetAndGoes) {
  Start({0.5f});
  t.Frames(1, 0.25f);  // picked up: halfway in progress
  ASSERT_EQ(Balance(), 1);
  t.Frames(1, 0.25f);  // progress reaches 1: exactly on the target
  SceneObject* coin = t->Find("Coin1");
  ASSERT_NE(coin, nullptr);
  // Screen (900, 1920) at depth 4 through the camera: x = (900 - 540) / 192, y = 5.
  EXPECT_NEAR(coin->position().x, 1.875f, 1e-4f);
  EXPECT_NEAR(coin->position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(coin->localScale().x, 0.1f, 1e-6f);
  t.Frames(1, 0.25f);
  EXPECT_EQ(t->Find("Coin1"), nullptr);
}

TEST_F(Coins, FlightLastsHalfASecond) {
  Start({0.5f});
  while (Balance() < 1 && t->frameCount() < 10) t.Frames(1);
  ASSERT_EQ(Balance(), 1);
  t.RunFor(0.45f);
  EXPECT_NE(t->Find("Coin1"), nullptr);
  t.RunFor(0.1f);
  EXPECT_EQ(t->Find("Coin1"), nullptr);
  EXPECT_EQ(Balance(), 1);
}

TEST_F(Coins, TwoCoinsInOneFrameEachCountAndFly) {
  Start({0.5f, -0.5f});
  t.Frames(1, 0.25f);
  EXPECT_EQ(Balance(), 2);
  EXPECT_EQ(Label(), " 2");
  EXPECT_EQ(CoinSounds(), 2u);
  t.Frames(2, 0.25f);
  EXPECT_EQ(t->Find("Coin1"), nullptr);
  EXPECT_EQ(t->Find("Coin2"), nullptr);
}

TEST_F(Coins, OtherTagsAreNotCoins) {
  Start({0.5f}, "Wall");
  t.Frames(3, 0.25f);
  EXPECT_EQ(Balance(), -1);
  EXPECT_NE(t->Find("Coin1"), nullptr);
}

TEST_F(Coins, TargetIsTheScreensTopEdgeAtDepthFour) {
  for (Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}}) {
    Start({}, "Coin", screen);
    float x = 900 * screen.y / 1920;  // the canvas fills these screens exactly
    EXPECT_EQ(manager().targetPosition, (Vec3{x, screen.y, 4})) << screen.y;
  }
}

TEST_F(Coins, LabelShowsTheBalanceOneSecondAfterTheStart) {
  t.prefs().SetInt(keys::kTotelAmount, 12);
  Start({});
  t.Frames(58);
  EXPECT_EQ(Label(), "x");
  t.Frames(10);
  EXPECT_EQ(Label(), " 12");
}

}  // namespace
}  // namespace rollmaze
