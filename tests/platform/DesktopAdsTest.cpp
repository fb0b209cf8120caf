/*
 * Drives the desktop ad service with hand-fed times, first alone and then inside a running game. A
 * request becomes a loaded ad in a BeginFrame call once the delay has passed; showing and closing
 * write lines to a report, and closing an interstitial notifies its subscriber from another
 * thread. The base fixture holds the report and the values that handler writes, so tests read them
 * only after BeginFrame or WaitForPendingNotifications. The game fixture adds a scene with the ad
 * component and feeds the service the game's unscaled time.
 */
#include "platform/DesktopAds.h"

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsNetwork.h"
#include "ads/UserPreferences.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

class DesktopAdsTest : public ::testing::Test {
 protected:
  std::unique_ptr<DesktopAds> Make(bool fill = true, double delay = 1.0) {
    return std::make_unique<DesktopAds>(DesktopAdsOptions{fill, delay, &report});
  }
  std::vector<std::string> ReportLines() const {
    std::vector<std::string> lines;
    std::istringstream in(report.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // A loaded interstitial whose closed notifications are counted.
  std::shared_ptr<InterstitialAd> LoadedInterstitial(DesktopAds& ads, const std::string& unit) {
    // Works with a delay of up to 1 s: the request counts from the last frame time and the clock
    // then moves on by 1 s. The handler captures the fixture, so it may run only while the fixture
    // lives.
    auto ad = ads.CreateInterstitial(unit);
    ad->SubscribeClosed([this](InterstitialAd& sender, const AdClosedArgs&) {
      closedSender = &sender;
      closedOn = std::this_thread::get_id();
      ++closedCount;
    });
    ad->LoadAd(AdRequest{});
    ads.BeginFrame(now += 1.0);
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }

  // The service writes through a pointer to this stream, so the stream must outlive it.
  std::ostringstream report;
  // Kept across calls, so a second ad loaded in the same test also sees time move forward.
  double now = 0;
  // Written on the notification thread, read after the wait.
  InterstitialAd* closedSender = nullptr;
  std::thread::id closedOn;
  int closedCount = 0;
};

// Requested at 5.0 with a delay of 1.0, both ads are still absent at 5.99 and present at 6.0.
TEST_F(DesktopAdsTest, RequestsLoadOnceTheDelayHasPassedFromTheRequest) {
  auto ads = Make(true, 1.0);
  ads->BeginFrame(5.0);
  auto ad = ads->CreateInterstitial("unit");
  auto banner = ads->CreateBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
  EXPECT_FALSE(ad->IsLoaded());
  ad->LoadAd(AdRequest{});
  banner->LoadAd(AdRequest{});
  ads->BeginFrame(5.99);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(ads->bannerShowing());
  ads->BeginFrame(6.0);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_TRUE(ads->bannerShowing());
  // An unrequested ad never loads.
  auto idle = ads->CreateInterstitial("idle");
  ads->BeginFrame(100);
  EXPECT_FALSE(idle->IsLoaded());
}

TEST_F(DesktopAdsTest, NoFillNeverLoadsAnything) {
  auto ads = Make(false);
  auto ad = ads->CreateInterstitial("unit");
  auto banner = ads->CreateBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
  ad->LoadAd(AdRequest{});
  banner->LoadAd(AdRequest{});
  ads->BeginFrame(1e9);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(ads->bannerShowing());
  EXPECT_FALSE(ads->IsReady(DesktopAds::kVideoPlacement));
  ad->Show();
  ads->Show(DesktopAds::kVideoPlacement);
  EXPECT_FALSE(ads->interstitialShowing());
  EXPECT_TRUE(report.str().empty());
}

TEST_F(DesktopAdsTest, ShownInterstitialCapturesInputUntilClosedAndNotifiesFromAnotherThread) {
  auto ads = Make();
  auto ad = LoadedInterstitial(*ads, "unit-7");
  ad->Show();
  EXPECT_TRUE(ads->interstitialShowing());
  EXPECT_TRUE(ads->CapturesInput());
  EXPECT_EQ(ads->shownAdId(), "unit-7");
  EXPECT_EQ(ads->shownAdLabel(), "Test ad: interstitial - tap to close");
  EXPECT_FALSE(ad->IsLoaded());

  ads->CloseShownAd();
  EXPECT_FALSE(ads->CapturesInput());
  EXPECT_TRUE(ads->shownAdLabel().empty());
  EXPECT_TRUE(ads->shownAdId().empty());
  // Repeats the last time, so no new ad can fall due. The count is read straight after, which
  // holds only if this call waits for the notification thread.
  ads->BeginFrame(now);
  EXPECT_EQ(closedCount, 1);
  EXPECT_EQ(closedSender, ad.get());
  EXPECT_NE(closedOn, std::this_thread::get_id());
  EXPECT_EQ(ReportLines(),
            (std::vector<std::string>{"ad shown: interstitial unit-7", "ad closed: interstitial unit-7"}));

  // A closed ad is used up; closing again with nothing on screen does nothing.
  ad->LoadAd(AdRequest{});
  ads->BeginFrame(now += 5);
  EXPECT_FALSE(ad->IsLoaded());
  ads->CloseShownAd();
  // Gives a stray second notification the chance to arrive before the count is read.
  ads->WaitForPendingNotifications();
  EXPECT_EQ(closedCount, 1);
  EXPECT_EQ(ReportLines().size(), 2u);
}

TEST_F(DesktopAdsTest, ShowingAnAdThatIsNotLoadedDoesNothing) {
  auto ads = Make();
  auto ad = ads->CreateInterstitial("unit");
  // No BeginFrame follows the request, so the ad is still loading when Show is called.
  ad->LoadAd(AdRequest{});
  ad->Show();
  EXPECT_FALSE(ads->interstitialShowing());
  EXPECT_TRUE(report.str().empty());
}

TEST_F(DesktopAdsTest, VideoPlacementIsReadyAfterTheDelayAndAgainAfterEachVideo) {
  auto ads = Make(true, 1.0);
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  ads->BeginFrame(1.0);
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));
  // Placement names are case-sensitive, and showing an unknown one has no effect.
  EXPECT_FALSE(ads->IsReady("RewardedVideo"));
  ads->Show("RewardedVideo");
  EXPECT_FALSE(ads->interstitialShowing());

  ads->Show("rewardedVideo");
  EXPECT_TRUE(ads->CapturesInput());
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  EXPECT_EQ(ads->shownAdId(), "rewardedVideo");
  EXPECT_EQ(ads->shownAdLabel(), "Test ad: video - tap to close");
  ads->BeginFrame(2.0);
  ads->CloseShownAd();
  EXPECT_FALSE(ads->CapturesInput());
  ads->BeginFrame(2.5);
  // The delay counts from the close at 2.0, not from the showing at 1.0; otherwise the placement
  // would be ready by now.
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  ads->BeginFrame(3.0);
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));
  EXPECT_EQ(ReportLines(),
            (std::vector<std::string>{"ad shown: video rewardedVideo", "ad closed: video rewardedVideo"}));
}

// The video covers the interstitial, so the first close takes the video and brings the
// interstitial's id back. Only the interstitial has a subscriber, hence one notification from two
// closes.
TEST_F(DesktopAdsTest, TheAdOnTopIsClosedFirst) {
  auto ads = Make();
  auto ad = LoadedInterstitial(*ads, "unit");
  ad->Show();
  ads->Show(DesktopAds::kVideoPlacement);
  ads->CloseShownAd();
  EXPECT_TRUE(ads->interstitialShowing());
  EXPECT_EQ(ads->shownAdId(), "unit");
  ads->CloseShownAd();
  EXPECT_FALSE(ads->interstitialShowing());
  ads->WaitForPendingNotifications();
  EXPECT_EQ(closedCount, 1);
}

TEST_F(DesktopAdsTest, DestroyedAdsNeverLoadAndLeaveTheScreenWithoutNotification) {
  auto ads = Make();
  auto loading = ads->CreateInterstitial("loading");
  loading->LoadAd(AdRequest{});
  loading->Destroy();
  // Loading this ad moves the clock past the delay of the destroyed one too, so the check below
  // would catch a request that survived Destroy.
  auto shown = LoadedInterstitial(*ads, "shown");
  EXPECT_FALSE(loading->IsLoaded());

  shown->Show();
  // Destroying a shown ad takes it off the screen and still writes its "closed" line, but the
  // subscriber hears nothing.
  shown->Destroy();
  EXPECT_FALSE(ads->CapturesInput());
  ads->BeginFrame(now);
  ads->CloseShownAd();
  ads->WaitForPendingNotifications();
  EXPECT_EQ(closedCount, 0);
  EXPECT_EQ(ReportLines(),
            (std::vector<std::string>{"ad shown: interstitial shown", "ad closed: interstitial shown"}));
}

TEST_F(DesktopAdsTest, BannerShowsOnceLoadedAndFollowsHideShowAndDestroy) {
  auto ads = Make();
  auto banner = ads->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
  banner->LoadAd(AdRequest{});
  ads->BeginFrame(1.0);
  EXPECT_TRUE(ads->bannerShowing());
  EXPECT_FALSE(ads->CapturesInput());
  banner->Hide();
  EXPECT_FALSE(ads->bannerShowing());
  ads->BeginFrame(1.1);
  banner->Show();
  ads->BeginFrame(1.2);
  banner->Destroy();
  // Show after Destroy must not bring the banner back; the report would otherwise hold a third
  // "shown" line.
  banner->Show();
  ads->BeginFrame(1.3);
  EXPECT_FALSE(ads->bannerShowing());
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"ad shown: banner b", "ad closed: banner b",
                                                     "ad shown: banner b", "ad closed: banner b"}));
}

TEST_F(DesktopAdsTest, AdsHeldPastTheServiceStaySafe) {
  auto ads = Make();
  auto ad = LoadedInterstitial(*ads, "unit");
  auto fresh = ads->CreateInterstitial("fresh");
  auto banner = ads->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
  ad->Show();
  // The ads are shared pointers and outlive the service here, so each later call has to cope with
  // its absence.
  ads.reset();
  fresh->LoadAd(AdRequest{});
  banner->LoadAd(AdRequest{});
  banner->Show();
  ad->Show();
  ad->Destroy();
  EXPECT_FALSE(fresh->IsLoaded());
}

// The whole loop as the program runs it: the service paced by the run's own time, the ad front
// and loader in a scene, the player closing the ad between frames.
class DesktopAdsGameTest : public DesktopAdsTest {
 protected:
  DesktopAdsGameTest() {
    // The ad state is static and would carry over from an earlier test. Ids, services and input
    // capture are all set before the scene loads, so the component finds them in place.
    AdsNetwork::ResetSharedState();
    UserPreferences::banner_Id = "banner";
    UserPreferences::interstitials_Id = "first";
    UserPreferences::reel_rewarded_Id = "second";
    ads = Make(true, 1.0);
    // One object fills both roles, the banner and interstitial service and the video service.
    InstallAdServices(ads.get(), ads.get());
    t->SetInputCapture(ads.get());
    t.AddScene("S", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsNetwork"}]}]})");
    t.Load("S");
  }
  ~DesktopAdsGameTest() override {
    // This body runs before the members are destroyed, so the game and the installed services drop
    // their pointers while the service still exists.
    t->SetInputCapture(nullptr);
    InstallAdServices(nullptr, nullptr);
    AdsNetwork::ResetSharedState();
    UserPreferences::banner_Id.clear();
    UserPreferences::interstitials_Id.clear();
    UserPreferences::reel_rewarded_Id.clear();
  }
  // The service gets the time before the frame adds its own dt, so the first frame passes 0 s and
  // the eleventh about 1.0 s.
  void Frame(float dt = 0.1f) {
    ads->BeginFrame(t->unscaledTime());
    t->RunFrame(dt);
  }

  // Declared before the game so that it is destroyed after it.
  std::unique_ptr<DesktopAds> ads;
  TestGame t;
};

TEST_F(DesktopAdsGameTest, LoadDelayCountsTheRunsUnscaledTime) {
  // Scaled time now stands still, so only unscaled time can bring the ads to load.
  t->SetTimeScale(0);
  // Requested in the first frame, at 0 s; the frames take no wall-clock time at all.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(AdsNetwork::IsVedioAdsLoaded());
  Frame();
  EXPECT_TRUE(AdsNetwork::IsVedioAdsLoaded());
}

TEST_F(DesktopAdsGameTest, ClosedAdIsSeenByTheNextFrameAndReplaced) {
  for (int i = 0; i < 12; ++i) Frame();
  AdsNetwork::showInterstitials();
  ASSERT_TRUE(ads->interstitialShowing());
  EXPECT_TRUE(t->inputCaptured());

  ads->CloseShownAd();
  // The close is noticed in this frame, which also requests the replacement. That one is still
  // loading, so showing at once does nothing until another second of frames has passed.
  Frame();
  EXPECT_FALSE(AdsNetwork::flags().interstitialsCaller);
  EXPECT_FALSE(t->inputCaptured());
  AdsNetwork::showInterstitials();
  EXPECT_FALSE(ads->interstitialShowing());
  for (int i = 0; i < 11; ++i) Frame();
  AdsNetwork::showInterstitials();
  EXPECT_TRUE(ads->interstitialShowing());
  EXPECT_EQ(ReportLines(),
            (std::vector<std::string>{"ad shown: banner banner", "ad shown: interstitial first",
                                      "ad closed: interstitial first", "ad shown: interstitial first"}));
}

TEST_F(DesktopAdsGameTest, ClosedSecondSlotAdWritesSaveme) {
  for (int i = 0; i < 12; ++i) Frame();
  // The video is ready too and would come first; use it up.
  AdsNetwork::showVedioAds();
  ads->CloseShownAd();
  AdsNetwork::showVedioAds();
  ASSERT_NE(ads->shownAdId().find("second"), std::string::npos);
  ads->CloseShownAd();
  // Closing alone writes nothing: the notification arrives on another thread, and the value is
  // stored only when the game runs its next frame.
  EXPECT_FALSE(t.prefs().HasKey("saveme"));
  Frame();
  EXPECT_EQ(t.prefs().GetInt("saveme", 0), 1);
}

}  // namespace
}  // namespace rollmaze
