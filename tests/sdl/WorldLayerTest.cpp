// The cached world layer draws exactly what drawing everything afresh draws, however the cached
// part changes, and it is not drawn again while nothing in it changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiElement.h"
#include "play/StoreKeys.h"
#include "sdl/DrawingFixture.h"

namespace rollmaze {
namespace {

using WorldLayerTest = DrawingTest;

// Frames drawn with the layer match a renderer that never saw an earlier frame.
void ExpectSameAsFresh(TestGame& t, const DrawTarget& target, const std::string& what) {
  // The new target has its own display and renderer, so no cached layer can carry over into the
  // reference picture. A failed ASSERT_TRUE leaves only this helper; the caller's loop goes on to
  // the next frame.
  DrawTarget fresh;
  fresh.renderer->Present(t.game());
  ASSERT_TRUE(target.Pixels() == fresh.Pixels()) << what;
}

TEST_F(WorldLayerTest, ChangesToTheCachedPartDrawAsAFreshFrameWould) {
  LoadGamePlay(StoreKeys::kModeEnemy, 7);
  t_->Frames(30);
  // Without at least one redraw of the layer, the comparisons below would say nothing about
  // caching.
  ASSERT_GT(target_->renderer->worldLayer().redraws(), 0u) << "the settled world is cached";
  ExpectSameAsFresh(*t_, *target_, "settled");
  struct Change {
    const char* what;
    std::function<void(TestGame&)> apply;
  };
  // The changes add up, since none is undone before the next. Those to parts of Level8 must
  // therefore come before the entry that hides it; the camera then moves over Level3.
  const Change changes[] = {
      {"a wall moved", [](TestGame& t) { t.Object("Level8/Walls/Wall3").SetLocalPosition({1, 2, 0}); }},
      {"the walls' parent moved",
       [](TestGame& t) { t.Object("Level8/Walls").SetLocalPosition({0.25f, 0, 0}); }},
      {"the board tinted", [](TestGame& t) { t.Object("Level8/Board").GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1}; }},
      {"a wall's sprite changed",
       [](TestGame& t) { t.Object("Level8/Walls/Wall1").GetComponent<SpriteRenderer>()->sprite.name = "coin"; }},
      {"the finish hidden", [](TestGame& t) { t.Object("Level8/Finish").SetActive(false); }},
      {"a sprite disabled",
       [](TestGame& t) { t.Object("Level8/Walls/Wall2").GetComponent<SpriteRenderer>()->SetEnabled(false); }},
      {"another level shown",
       [](TestGame& t) {
         t.Object("Level8").SetActive(false);
         t.Object("Level3").SetActive(true);
       }},
      {"the camera moved", [](TestGame& t) { t.Object("Main Camera").SetLocalPosition({0.5f, 0, -10}); }},
  };
  for (const Change& change : changes) {
    change.apply(*t_);
    // Comparing each of the 15 frames covers the one right after the change, where a stale layer
    // would show, and the later ones, where the world may be cached again.
    for (int frame = 0; frame < 15; ++frame) {
      t_->Frames(1);
      ExpectSameAsFresh(*t_, *target_, std::string(change.what) + ", frame " + std::to_string(frame));
    }
  }
}

TEST_F(WorldLayerTest, AFollowingCameraKeepsWhatStaysPutOnTheScreenInTheLayer) {
  (*t_)->library().SetLevelOverride(ROLLMAZE_LARGE_LEVEL);
  LoadGamePlay(StoreKeys::kModeClassic, 0);
  t_->Frames(30);
  SceneObject& camera = t_->Object("Main Camera");
  const float from = camera.position().x;
  // Far along a long corridor (cell 27 of row 31 of the file's 41 x 41): the camera eases after the
  // ball for many frames.
  const float cell = t_->Object("Level1").localScale().x;
  t_->Object("Ball").SetPosition({7 * cell, -0.6f - 11 * cell, 0});
  uint64_t redraws = target_->renderer->worldLayer().redraws();
  float last = from;
  for (int frame = 0; frame < 20; ++frame) {
    t_->Frames(1);
    ExpectSameAsFresh(*t_, *target_, "following, frame " + std::to_string(frame));
    EXPECT_GT(camera.position().x, last) << "frame " << frame;
    last = camera.position().x;
  }
  // The backdrop moves with the camera, the veil covers the whole screen wherever it lies: the
  // moving walls are drawn over them each frame, and the layer is not drawn again.
  EXPECT_GE(target_->renderer->worldLayer().held(), 2u);
  EXPECT_LE(target_->renderer->worldLayer().redraws() - redraws, 2u);
}

TEST_F(WorldLayerTest, TheTopBarComesFromTheLayerOnlyWhereTheLayerShowsUntouched) {
  LoadGamePlay(StoreKeys::kModeClassic, 7);
  t_->Frames(30);
  const WorldLayer& layer = target_->renderer->worldLayer();
  uint64_t copies = layer.copiesOver();
  t_->Frames(1);
  EXPECT_EQ(layer.copiesOver(), copies + 1) << "the bar over the still world is a copy";
  ExpectSameAsFresh(*t_, *target_, "the bar copied");
  // Each change, then frames until what moved has settled into the layer: the bar blends the
  // columns a sprite drawn over the layer reaches under it, and is all a copy again once the sprite
  // is in the layer.
  struct Change {
    const char* what;
    bool blendsAtOnce;
    std::function<void(TestGame&)> apply;
  };
  const Change changes[] = {
      {"the ball under the bar", true, [](TestGame& t) { t.Object("Ball").SetPosition({0, 8.6f, 0}); }},
      {"the ball back", false, [](TestGame& t) { t.Object("Ball").SetPosition({0, -2, 0}); }},
      {"a wall changed", false,
       [](TestGame& t) { t.Object("Level8/Walls/Wall1").GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1}; }},
      {"the bar's colour changed", false,
       [](TestGame& t) { t.Object("Canvas/TopBar").GetComponent<UiElement>()->color = {0.5f, 0.2f, 0.1f, 0.5f}; }},
  };
  for (const Change& change : changes) {
    change.apply(*t_);
    uint64_t blended = 0;
    for (int frame = 0; frame < 15; ++frame) {
      copies = layer.copiesOver();
      blended = layer.blendedOver();
      t_->Frames(1);
      ExpectSameAsFresh(*t_, *target_, std::string(change.what) + ", frame " + std::to_string(frame));
      EXPECT_EQ(layer.copiesOver(), copies + 1) << change.what << ", frame " << frame;
      if (frame == 0) {
        EXPECT_EQ(layer.blendedOver() > blended, change.blendsAtOnce) << change.what;
      }
    }
    EXPECT_EQ(layer.blendedOver(), blended) << change.what << ": settled, all of it copied";
  }
}

TEST_F(WorldLayerTest, ASpriteThatKeepsMovingStopsCostingRedraws) {
  LoadGamePlay(StoreKeys::kModeClassic, 7);
  t_->Frames(60);
  SceneObject& wall = t_->Object("Level8/Walls/Wall3");
  const Vec3 at = wall.localPosition();
  uint64_t redraws = target_->renderer->worldLayer().redraws();
  // Still for a while after each move: long enough to join the layer at first.
  for (int move = 0; move < 30; ++move) {
    wall.SetLocalPosition({at.x + (move % 2 ? 0.05f : 0.0f), at.y, at.z});
    t_->Frames(8);
  }
  EXPECT_LE(target_->renderer->worldLayer().redraws() - redraws, 8u) << "not two for every move";
  ExpectSameAsFresh(*t_, *target_, "after the moves");
}

TEST_F(WorldLayerTest, ALargePictureWithSeeThroughPixelsFirstInTheWorldIsBlended) {
  // The panel's corners are clear: it cannot be written into the layer in place of what is under it.
  t_->AddScene("Panel", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#204060"}]},
    {"name": "Panel", "components": [{"type": "SpriteRenderer", "sprite": "panel", "size": [5, 6]}]}]})");
  t_->Load("Panel");
  t_->Frames(1);
  const std::vector<uint32_t> first = target_->Pixels();
  EXPECT_EQ(first[size_t(192) * kScreenWidth + 30], 0xff204060u) << "the corner shows the camera's colour";
  EXPECT_NE(first[size_t(kScreenHeight / 2) * kScreenWidth + kScreenWidth / 2], 0xff204060u);
  t_->Frames(10);
  EXPECT_GT(target_->renderer->worldLayer().redraws(), 0u) << "settled into the layer";
  EXPECT_TRUE(target_->Pixels() == first);
}

TEST_F(WorldLayerTest, SettledWorldIsNotDrawnAgain) {
  LoadGamePlay(StoreKeys::kModeClassic, 7);
  t_->Frames(60);
  // The first 60 frames let the scene settle; the count taken here must then hold through 60 more.
  uint64_t redraws = target_->renderer->worldLayer().redraws();
  t_->Frames(60);
  EXPECT_EQ(target_->renderer->worldLayer().redraws(), redraws);
}

}  // namespace
}  // namespace rollmaze
