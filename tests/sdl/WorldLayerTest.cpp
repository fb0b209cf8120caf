// The cached world layer draws exactly what drawing everything afresh draws, however the cached
// part changes, and it is not drawn again while nothing in it changes.

#include <gtest/gtest.h>

#include <functional>

#include "platform/SpriteRenderer.h"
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
