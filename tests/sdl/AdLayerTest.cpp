// The renderer draws whatever ads the services it is given have on screen: a banner strip along
// the bottom, a full-screen ad over everything, nothing when none is showing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/AdServices.h"
#include "sdl/DrawingFixture.h"

namespace rollmaze {
namespace {

struct StubAds final : AdsOnScreen {
  bool banner = false;
  bool fullScreen = false;
  bool bannerShowing() const override { return banner; }
  std::string bannerLabel() const override { return "banner"; }
  bool interstitialShowing() const override { return fullScreen; }
  std::string shownAdLabel() const override { return fullScreen ? "full screen" : ""; }
};

using AdLayer = DrawingTest;

bool Near(uint32_t pixel, uint32_t expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((pixel >> shift) & 0xff) - int((expected >> shift) & 0xff)) > 2) return false;
  return true;
}

TEST_F(AdLayer, DrawsTheAdsTheServicesShow) {
  struct Case {
    bool banner, fullScreen;
    uint32_t bottomRight, topLeft;  // a pixel of the banner's strip, one of the open screen
  };
  const uint32_t black = 0xff000000u, strip = 0xffeceef2u, veil = 0xff11131bu;
  const Case cases[] = {
      {false, false, black, black},
      {true, false, strip, black},
      {false, true, veil, veil},
  };
  StubAds ads;
  target_->renderer->SetAds(&ads);
  t_->AddScene("Empty", R"({"objects": [{"name": "Main Camera", "components": [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]}]})");
  t_->Load("Empty");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.banner) + " " + std::to_string(c.fullScreen));
    ads.banner = c.banner;
    ads.fullScreen = c.fullScreen;
    t_->Frames(1);
    const auto pixels = target_->Pixels();
    const uint32_t bottomRight = pixels[size_t(kScreenHeight - 2) * kScreenWidth + kScreenWidth - 4];
    const uint32_t topLeft = pixels[size_t(kScreenHeight / 3) * kScreenWidth + 4];
    EXPECT_TRUE(Near(bottomRight, c.bottomRight)) << std::hex << bottomRight;
    EXPECT_TRUE(Near(topLeft, c.topLeft)) << std::hex << topLeft;
  }
  target_->renderer->SetAds(nullptr);
}

}  // namespace
}  // namespace rollmaze
