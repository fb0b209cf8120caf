// Rating prompt: opening, the stars' delay, and both answers leading on to the win panel.

#include "screens/ScreensFixture.h"

namespace rollmaze {
namespace {

namespace keys = StoreKeys;

// Drives the rating prompt through UI's own methods. Opening it hides the music and brings in the
// stars after a delay, and either answer closes it and starts the win wait, which ends with the
// win panel and the advertising count.
TEST_F(Screens, PromptOpensAndStarsFollowAfterFourTenths) {
  Start();
  t.RunFor(1.2f);
  ui().RatePanelOn();
  EXPECT_TRUE(Active("Canvas/RatePanel"));
  EXPECT_FALSE(Active("Music"));
  t.Frames(21);  // 0.35 s
  EXPECT_FALSE(Active("Canvas/RatePanel/Content/Star1"));
  // 27 frames in total, or 0.45 s, just past the delay.
  t.Frames(6);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Active("Canvas/RatePanel/Content/Star" + std::to_string(i)));
  // The prompt alone neither wins nor counts.
  t.RunFor(2.0f);
  EXPECT_FALSE(Active("Canvas/WinPanel"));
  EXPECT_EQ(Get(keys::kAds), -100);
}

TEST_F(Screens, AnswersCloseThePromptAndContinueToTheWin) {
  struct Case {
    const char* name;
    void (UI::*answer)();
    bool online;
    int32_t rate, ratePanel;  // stored afterwards (-100: never written)
    size_t urls;
  };
  for (Case c : {Case{"rate online", &UI::Rate, true, 5, 4, 1},
                 Case{"rate offline", &UI::Rate, false, -100, 0, 0},
                 Case{"later", &UI::Later, true, -100, 0, 0}}) {
    t.prefs().DeleteAll();
    t.app.urls.clear();
    // Starting from 4 tells the answers apart: rating online leaves it at 4 and opens one address,
    // while rating offline or answering later sets it to 0.
    t.prefs().SetInt(keys::kRatePanel, 4);
    t.app.reachable = c.online;
    Start();
    t.RunFor(1.2f);  // music shown
    ui().RatePanelOn();
    t.RunFor(0.5f);
    (ui().*c.answer)();
    EXPECT_FALSE(Active("Canvas/RatePanel")) << c.name;
    EXPECT_EQ(Get(keys::kRate), c.rate) << c.name;
    EXPECT_EQ(Get(keys::kRatePanel), c.ratePanel) << c.name;
    EXPECT_EQ(t.app.urls.size(), c.urls) << c.name;
    // 55 frames are about 0.92 s and ten more make 1.08 s, so the two checks enclose the
    // one-second wait.
    t.Frames(55);
    EXPECT_FALSE(Active("Canvas/WinPanel")) << c.name;
    t.Frames(10);
    EXPECT_TRUE(Active("Canvas/WinPanel")) << c.name;
    EXPECT_EQ(Get(keys::kAds), 1) << c.name;
    EXPECT_TRUE(LevelSelection::_Targets) << c.name;
    EXPECT_FALSE(Active("Music")) << c.name;
    LevelSelection::_Targets = false;
  }
}

}  // namespace
}  // namespace rollmaze
