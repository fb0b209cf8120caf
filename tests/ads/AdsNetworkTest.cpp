/*
 * Runs AdsNetwork in small scenes against fake ad services and checks what is shown, created and
 * destroyed. A show call that finds no ad, or an ad being closed, raises shared flags, and the
 * instance acts on them in its next frame; the tests therefore run frames before they count. The
 * counts include the ad made at start-up: 1 means no reload, 2 means one. Ads and flags outlive a
 * scene, which several tests use by loading a second one.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdsNetwork.h"
#include "ads/UserPreferences.h"
#include "platform/PreferenceStore.h"
#include "support/FakeAds.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

constexpr const char* kWithAds = R"({"objects": [{"name": "Ads", "components": [{"type": "AdsNetwork"}]}]})";
// No AdsNetwork here, so raised flags find nobody to act on them.
constexpr const char* kWithoutAds = R"({"objects": [{"name": "Menu"}]})";

class AdsNetworkTest : public ::testing::Test {
 protected:
  AdsNetworkTest() {
    // Distinct units, so that each slot's ads can be told apart.
    UserPreferences::app_Id = "app";
    UserPreferences::banner_Id = "banner";
    UserPreferences::interstitials_Id = "first";
    UserPreferences::reel_rewarded_Id = "second";
    t.AddScene("Ads", kWithAds);
    t.AddScene("Menu", kWithoutAds);
  }

  // Loads the scene and runs the frame in which the instance begins.
  void Start(const std::string& scene = "Ads") {
    t.Load(scene);
    t.Frames(1);
  }
  // Counts replaced and destroyed ads too, since the fake keeps all it ever created.
  int Created(const std::string& unit) const {
    int n = 0;
    for (const auto& ad : ads.sdk.interstitials) n += ad->unitId == unit;
    return n;
  }
  // The newest ad of a slot.
  FakeInterstitial& Latest(const std::string& unit) {
    // Ads are stored in creation order, so the search runs from the back.
    for (auto it = ads.sdk.interstitials.rbegin(); it != ads.sdk.interstitials.rend(); ++it)
      if ((*it)->unitId == unit) return **it;
    ADD_FAILURE() << "no ad for " << unit;
    // The function has to return a reference even after the failure is reported, so a static dummy
    // stands in.
    static FakeInterstitial none("");
    return none;
  }
  bool SaveMeWritten() { return t.prefs().GetInt("saveme", 0) == 1; }

  // Declared before the game, so the fakes are built first and destroyed last and the game never
  // runs without them.
  FakeAds ads;
  TestGame t;
};

TEST_F(AdsNetworkTest, StartUpInitialisesAndFillsBothSlotsAndTheBannerOnce) {
  Start();
  ASSERT_EQ(ads.sdk.banners.size(), 1u);
  const FakeBanner& banner = *ads.sdk.banners[0];
  EXPECT_EQ(banner.unitId, "banner");
  EXPECT_EQ(banner.size, AdSize::SmartBanner);
  EXPECT_EQ(banner.position, AdPosition::Bottom);
  EXPECT_EQ(banner.loadRequests, 1);
  // Start-up loads the banner but leaves it hidden until it is asked for.
  EXPECT_EQ(banner.shows, 0);
  for (const char* unit : {"first", "second"}) {
    EXPECT_EQ(Created(unit), 1) << unit;
    EXPECT_EQ(Latest(unit).loadRequests, 1) << unit;
    // A second handler on the same ad would handle its closing twice.
    EXPECT_EQ(Latest(unit).handlers.size(), 1u) << unit;
  }

  // Loading the scene again brings a new instance: it initialises the SDK again and refills both
  // slots, but keeps the banner that exists.
  t.Load("Ads");
  t.Frames(1);
  EXPECT_EQ(ads.sdk.initializedWith, (std::vector<std::string>{"app", "app"}));
  EXPECT_EQ(ads.sdk.banners.size(), 1u);
  EXPECT_EQ(Created("first"), 2);
  EXPECT_EQ(Created("second"), 2);
  // Replaced ads are dropped, not destroyed.
  EXPECT_FALSE(ads.sdk.interstitials[0]->destroyed);
  EXPECT_FALSE(ads.sdk.interstitials[1]->destroyed);
}

TEST_F(AdsNetworkTest, ShowInterstitialsShowsALoadedAdAndAsksForNothing) {
  Start();
  Latest("first").loaded = true;
  AdsNetwork::showInterstitials();
  EXPECT_EQ(Latest("first").shows, 1);
  EXPECT_FALSE(AdsNetwork::flags().interstitialsCaller);
  // Gives the frame hook the chance to create an ad, so that the unchanged count proves no reload
  // was pending.
  t.Frames(2);
  EXPECT_EQ(Created("first"), 1);
}

TEST_F(AdsNetworkTest, ShowsWithoutALoadedAdCreateOneNewAdNextFrame) {
  Start();
  FakeInterstitial& old = Latest("first");
  AdsNetwork::showInterstitials();
  // The request is a flag, not a count: two calls before the next frame still create one ad.
  AdsNetwork::showInterstitials();
  EXPECT_EQ(old.shows, 0);
  EXPECT_TRUE(AdsNetwork::flags().interstitialsCaller);

  t.Frames(1);
  EXPECT_EQ(Created("first"), 2);
  EXPECT_FALSE(AdsNetwork::flags().interstitialsCaller);
  t.Frames(2);
  EXPECT_EQ(Created("first"), 2);

  // The new ad has taken the slot.
  old.loaded = true;
  Latest("first").loaded = true;
  AdsNetwork::showInterstitials();
  EXPECT_EQ(old.shows, 0);
  EXPECT_EQ(Latest("first").shows, 1);
}

struct VideoCase {
  const char* readyPlacement;
  bool secondSlotLoaded;
  bool videoShown;
  bool secondSlotShown;
  bool reloadAsked;
};

class ShowVedioAdsTest : public AdsNetworkTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ShowVedioAdsTest, PrefersTheVideoThenTheSecondSlotThenAsksForAnAd) {
  const VideoCase& c = GetParam();
  Start();
  if (*c.readyPlacement) ads.video.ready.insert(c.readyPlacement);
  Latest("second").loaded = c.secondSlotLoaded;
  AdsNetwork::showVedioAds();
  EXPECT_EQ(ads.video.shows.size(), c.videoShown ? 1u : 0u);
  // Read before the next frame, while the newest ad is still the one from start-up.
  EXPECT_EQ(Latest("second").shows, c.secondSlotShown ? 1 : 0);
  EXPECT_EQ(AdsNetwork::flags().reelAdsCaller, c.reloadAsked);
  EXPECT_FALSE(AdsNetwork::flags().interstitialsCaller);
  t.Frames(1);
  EXPECT_EQ(Created("second"), c.reloadAsked ? 2 : 1);
  // A reload for the second slot must not touch the first.
  EXPECT_EQ(Created("first"), 1);
  EXPECT_FALSE(SaveMeWritten());
}

// A ready video wins even over a loaded second slot; without one the slot's ad shows; with neither
// a reload is asked for. The last case differs from the first's placement in one capital letter
// and counts as no video.
INSTANTIATE_TEST_SUITE_P(Cases, ShowVedioAdsTest,
                         ::testing::Values(VideoCase{"rewardedVideo", true, true, false, false},
                                           VideoCase{"", true, false, true, false},
                                           VideoCase{"", false, false, false, true},
                                           VideoCase{"RewardedVideo", false, false, false, true}));

TEST_F(AdsNetworkTest, VideoIsShownUnderItsPlacementName) {
  Start();
  ads.video.ready.insert("rewardedVideo");
  AdsNetwork::showVedioAds();
  EXPECT_EQ(ads.video.shows, (std::vector<std::string>{"rewardedVideo"}));
}

struct ClosedCase {
  const char* slot;
  bool fromAnotherThread;
};

class ClosedAdTest : public AdsNetworkTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedAdTest, ClosedAdIsDestroyedAndReplacedNextFrame) {
  const ClosedCase& c = GetParam();
  const bool second = std::string(c.slot) == "second";
  Start();
  FakeInterstitial& shown = Latest(c.slot);
  shown.loaded = true;
  // No video is made ready here, so showVedioAds falls through to the second slot's ad.
  second ? AdsNetwork::showVedioAds() : AdsNetwork::showInterstitials();
  ASSERT_EQ(shown.shows, 1);

  c.fromAnotherThread ? shown.CloseFromAnotherThread() : shown.Close();
  // The ad is destroyed within the close itself, while "saveme" and the replacement wait for the
  // frame, whichever thread the close came from.
  EXPECT_TRUE(shown.destroyed);
  EXPECT_FALSE(SaveMeWritten());

  t.Frames(1);
  EXPECT_EQ(Created(c.slot), 2);
  EXPECT_EQ(Latest(c.slot).loadRequests, 1);
  EXPECT_EQ(Created(second ? "first" : "second"), 1);
  // Closing the second slot's ad writes "saveme"; closing the first slot's must not.
  EXPECT_EQ(SaveMeWritten(), second);
  const AdsNetwork::Flags f = AdsNetwork::flags();
  EXPECT_FALSE(f.interstitialsCaller || f.reelAdsCaller || f.saveMeCaller);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedAdTest,
                         ::testing::Values(ClosedCase{"first", false}, ClosedCase{"first", true},
                                           ClosedCase{"second", false}, ClosedCase{"second", true}));

// A level is picked: the first slot's ad shows and the play scene, with its own instance, fills
// the slot anew before the player closes the ad. Closing must not take the fresh ad with it.
TEST_F(AdsNetworkTest, AdClosedAfterItsSlotWasRefilledDestroysOnlyItself) {
  Start();
  FakeInterstitial& shown = Latest("first");
  shown.loaded = true;
  AdsNetwork::showInterstitials();
  Start();
  FakeInterstitial& fresh = Latest("first");
  // Had the slot not been refilled, Latest would return the shown ad again and the checks below
  // would prove nothing.
  ASSERT_NE(&fresh, &shown);

  shown.Close();
  EXPECT_TRUE(shown.destroyed);
  EXPECT_FALSE(fresh.destroyed);
  fresh.loaded = true;
  EXPECT_TRUE(fresh.IsLoaded());
}

// The second slot's shown ad is closed on the SDK's thread while the frame hook is creating the
// slot's next ad: the reload that notification asks for is still carried out.
TEST_F(AdsNetworkTest, NotificationArrivingDuringALoadIsNotLost) {
  Start();
  FakeInterstitial& shown = Latest("second");
  shown.loaded = true;
  AdsNetwork::showVedioAds();
  AdsNetwork::showVedioAds();  // the shown ad is used up: a reload is asked for
  ASSERT_TRUE(AdsNetwork::flags().reelAdsCaller);
  // Called while the frame hook is creating an ad, which places the close in the middle of a
  // reload.
  ads.sdk.onCreateInterstitial = [&] {
    ads.sdk.onCreateInterstitial = nullptr;
    shown.CloseFromAnotherThread();
  };
  t.Frames(1);
  EXPECT_EQ(Created("second"), 2);
  EXPECT_TRUE(SaveMeWritten());
  // Raised again by the close during the creation. A hook that lowered the flag after creating the
  // ad would wipe out this request.
  EXPECT_TRUE(AdsNetwork::flags().reelAdsCaller);
  t.Frames(1);
  // One ad from start-up, one from the second show call and one from the close.
  EXPECT_EQ(Created("second"), 3);
}

TEST_F(AdsNetworkTest, FlagsRaisedWithoutAnInstanceWaitAndStartUpReplacesThem) {
  Start("Menu");
  AdsNetwork::showInterstitials();
  AdsNetwork::showVedioAds();
  AdsNetwork::ShowAdmobBanner();
  // Several frames pass to show that the flags neither expire nor create ads without an instance.
  t.Frames(3);
  const AdsNetwork::Flags waiting = AdsNetwork::flags();
  EXPECT_TRUE(waiting.interstitialsCaller && waiting.reelAdsCaller && waiting.bannerCaller);
  EXPECT_TRUE(ads.sdk.interstitials.empty());

  Start();
  const AdsNetwork::Flags after = AdsNetwork::flags();
  EXPECT_FALSE(after.interstitialsCaller || after.reelAdsCaller || after.bannerCaller);
  // Start-up has filled the slots itself, so the old requests are dropped. One more frame would
  // reveal a leftover flag as a second ad.
  t.Frames(1);
  EXPECT_EQ(Created("first"), 1);
  EXPECT_EQ(Created("second"), 1);
  EXPECT_EQ(ads.sdk.banners.size(), 1u);
}

TEST_F(AdsNetworkTest, ShowCallsWorkFromSceneWithoutAnInstance) {
  Start();
  // The instance goes with its scene, but the slots keep their ads and the static calls still
  // reach them.
  Start("Menu");
  Latest("first").loaded = true;
  AdsNetwork::showInterstitials();
  EXPECT_EQ(Latest("first").shows, 1);
  EXPECT_FALSE(AdsNetwork::IsVedioAdsLoaded());
  Latest("second").loaded = true;
  // No video is ready, so the second slot's loaded ad is enough for a true answer.
  EXPECT_TRUE(AdsNetwork::IsVedioAdsLoaded());
}

TEST_F(AdsNetworkTest, BannerIsAskedForBeforeItExistsAndKeptOnceDestroyed) {
  // Called before any scene is loaded: with no banner to show, the wish is kept as a flag.
  AdsNetwork::ShowAdmobBanner();
  EXPECT_TRUE(AdsNetwork::flags().bannerCaller);
  Start();
  ASSERT_EQ(ads.sdk.banners.size(), 1u);
  FakeBanner& banner = *ads.sdk.banners[0];

  AdsNetwork::ShowAdmobBanner();
  EXPECT_EQ(banner.shows, 1);
  EXPECT_FALSE(AdsNetwork::flags().bannerCaller);
  auto* instance = t.Object("Ads").GetComponent<AdsNetwork>();
  ASSERT_NE(instance, nullptr);
  instance->HideAdmobBanner();
  EXPECT_EQ(banner.hides, 1);
  instance->DestroyAdmobBanner();
  EXPECT_TRUE(banner.destroyed);

  // A destroyed banner still counts as created, so the new instance makes no other.
  Start();
  EXPECT_EQ(ads.sdk.banners.size(), 1u);
}

// A plain TEST without the fixture, so no fake services are installed.
TEST(AdsNetworkWithoutServicesTest, NothingIsEverShownAndNothingBreaks) {
  // The state is static and may carry flags or ads from earlier tests. It is reset again at the
  // end, after the inner block has destroyed the game.
  AdsNetwork::ResetSharedState();
  {
    TestGame t;
    t.AddScene("Ads", kWithAds);
    t.Load("Ads");
    t.Frames(2);
    AdsNetwork::showInterstitials();
    AdsNetwork::showVedioAds();
    EXPECT_FALSE(AdsNetwork::IsVedioAdsLoaded());
    t.Frames(2);
    const AdsNetwork::Flags f = AdsNetwork::flags();
    // The show calls must leave no request pending when there is no service to fulfil it.
    EXPECT_FALSE(f.interstitialsCaller || f.reelAdsCaller || f.saveMeCaller);
    EXPECT_FALSE(t.prefs().HasKey("saveme"));
  }
  AdsNetwork::ResetSharedState();
}

}  // namespace
}  // namespace rollmaze
