// A turned picture, drawn from its kept turned copy, puts on the screen exactly
// the pixels SDL's own turned drawing of the whole picture puts there, wherever and however
// tinted it is drawn; one copy serves it wherever it moves. Other turns are kept once they are
// drawn twice running.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/PicturePainter.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SpriteCache.h"

namespace rollmaze {
namespace {

constexpr int kSide = 160;
const std::filesystem::path kSprites = std::filesystem::path(ROLLMAZE_CONTENT_DIR) / "sprites";

struct Canvas {
  Canvas() {
    std::string error;
    display = SdlDisplay::OpenOffscreen(kSide, kSide, error);
    // A fatal gtest assertion can't be used in a constructor, as it returns from the function, so
    // the failure is only recorded here.
    if (!display) ADD_FAILURE() << error;
  }
  SDL_Renderer* renderer() const { return display->renderer(); }
  // Stripes of colour under the picture, so that its blending shows.
  void Background() const {
    // Blending is off so that the stripes fully replace the last picture, because one canvas is
    // used for several drawings.
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_NONE);
    for (int y = 0; y < kSide; y += 8) {
      // The red value wraps at 256: the stripe at y = 88 gets 264, stored as 8. Green and blue
      // stay in range down to the last stripe at y = 152, with 48 and 166.
      SDL_SetRenderDrawColor(renderer(), Uint8(y * 3), Uint8(200 - y), Uint8(90 + y / 2), 255);
      SDL_Rect row{0, y, kSide, 8};
      SDL_RenderFillRect(renderer(), &row);
    }
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSide * 4))
      ADD_FAILURE() << SDL_GetError();
    return pixels;
  }
  std::unique_ptr<SdlDisplay> display;
};

TEST(TurnedPicture, DrawsWhatSdlTurningThePictureDraws) {
  std::string error;
  // Declared before the canvases and caches, so it outlives them all.
  auto sdl = SdlSystem::Start(true, error);
  ASSERT_TRUE(sdl) << error;
  // The angles cover quarter turns below zero and past a full circle (450 is 90 once more) as well
  // as odd ones. Fractional places and sizes test the rounding, and some pictures hang over the
  // edge to test the clipping.
  const struct {
    const char* sprite;
    PixelRect dest;
    float angle;
    int flip;
    Rgba8 tint;
  } cases[] = {
      {"enemy", {40.3f, 50.7f, 44.4f, 44.4f}, 90, kNoMirror, {255, 255, 255, 255}},
      {"ball_outer_01", {40.9f, 50.2f, 37.6f, 23.5f}, 180, kNoMirror, {255, 80, 80, 160}},
      {"ball_pattern_03", {12.5f, 70.1f, 17.9f, 30.2f}, 270, kMirrorX, {255, 255, 255, 255}},
      {"ball_pattern_03", {100.0f, 3.0f, 41.0f, 40.0f}, -90, kMirrorY, {40, 200, 255, 255}},
      {"ball_01", {-10.6f, -7.4f, 30.3f, 30.3f}, 450, kNoMirror, {255, 255, 255, 200}},
      {"ghost", {140.2f, 130.8f, 33.0f, 28.7f}, -180, kMirrorX | kMirrorY, {255, 255, 255, 255}},
      {"portal", {-3.5f, 120.9f, 10.2f, 52.9f}, 90, kNoMirror, {255, 255, 255, 255}},
      {"icon_right", {60.6f, 61.2f, 39.7f, 39.7f}, -76.6059f, kNoMirror, {255, 255, 255, 255}},
      {"enemy", {10.1f, 20.5f, 30.0f, 51.3f}, 33.3f, kMirrorX, {200, 255, 255, 120}},
      {"bg_01", {60.0f, 60.0f, 30.0f, 30.0f}, 45, kNoMirror, {255, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.angle) + " degrees");
    // Each side has its own canvas and cache, because an SDL texture can be used only with the
    // renderer that created it.
    Canvas kept, turned;
    SpriteCache keptSprites(kept.renderer(), kSprites), turnedSprites(turned.renderer(), kSprites);
    PicturePainter painter(kept.renderer(), keptSprites);
    Picture* picture = keptSprites.Get(c.sprite);
    Picture* same = turnedSprites.Get(c.sprite);
    ASSERT_TRUE(picture && same);
    SDL_Texture* full = turnedSprites.Full(*same);
    ASSERT_TRUE(full);
    // Moved on by fractions of a pixel, as a patrol goes, the one copy still matches.
    for (const Vec2 by : {Vec2{0, 0}, Vec2{7.37f, -5.61f}, Vec2{-0.5f, 0.99f}}) {
      // The copy is moved but its size, angle and mirroring stay the same. An angle such as 33.3
      // is kept only from its second request on, so three drawings also take in the first one,
      // before a copy is kept.
      DrawCommand command;
      command.picture = picture;
      command.dest = {c.dest.x + by.x, c.dest.y + by.y, c.dest.w, c.dest.h};
      command.angle = c.angle;
      command.flip = c.flip;
      command.tint = c.tint;
      kept.Background();
      painter.Draw(command, {kSide, kSide});

      turned.Background();
      // Tint, alpha and blend mode are state of the texture in SDL and not arguments of the copy,
      // so they must be set before it.
      SDL_SetTextureColorMod(full, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(full, c.tint.a);
      SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
      const SDL_FRect d{command.dest.x, command.dest.y, c.dest.w, c.dest.h};
      // A null centre makes SDL turn the picture about the middle of its destination, which the
      // kept copy has to match to the pixel.
      ASSERT_EQ(SDL_RenderCopyExF(turned.renderer(), full, nullptr, &d, c.angle, nullptr, SDL_RendererFlip(c.flip)), 0);
      EXPECT_TRUE(kept.Pixels() == turned.Pixels()) << "moved by " << by.x << ", " << by.y;
    }
    // Three places leave one entry, since a request for a copy names only size, angle and
    // mirroring. Were the place part of it, a moving patrol would need a new copy nearly every
    // frame.
    EXPECT_EQ(picture->turned.size(), 1u) << "drawn from one turned copy";
  }
}

TEST(TurnedPicture, OnlyATurnSeenTwiceRunningIsKeptUnlessItIsAQuarterTurn) {
  std::string error;
  auto sdl = SdlSystem::Start(true, error);
  ASSERT_TRUE(sdl) << error;
  Canvas canvas;
  SpriteCache sprites(canvas.renderer(), kSprites);
  Picture* picture = sprites.Get("enemy");
  ASSERT_TRUE(picture);
  // A null result means that no copy is kept for this request. Each call also counts as a sighting
  // of the angle, so the order of the checks below matters.
  auto kept = [&](double angle) { return sprites.Turned(*picture, {30, 30, angle, kNoMirror}) != nullptr; };
  EXPECT_TRUE(kept(90)) << "a quarter turn at once";
  // The loop ends with 19, which is why the next request for 19 is the second one running and gets
  // a copy.
  for (double angle = 10; angle < 20; angle += 1) EXPECT_FALSE(kept(angle)) << "turning every frame: " << angle;
  EXPECT_TRUE(kept(19)) << "the same turn again";
  EXPECT_FALSE(kept(25));
  EXPECT_TRUE(kept(25));
  // The copy for 25 took the place of the one for 19, while the quarter turn stayed. A picture
  // that turns now and then thus doesn't pile up copies.
  EXPECT_EQ(picture->turned.size(), 2u) << "the quarter turn and the latest other turn";
  // Each value is asked for twice, because infinity and 1e300 equal themselves and would pass the
  // rule of two requests running. They need a check of their own; NaN never equals itself.
  for (double bad : {double(NAN), double(INFINITY), 1e300})
    for (int time = 0; time < 2; ++time) EXPECT_FALSE(kept(bad)) << bad << ": drawn as SDL draws it";
}

}  // namespace
}  // namespace rollmaze
