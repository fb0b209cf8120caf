/*
 * Loads small generated scenes and checks the ad identifiers that UserPreferences leaves in its
 * static fields. SceneWith builds the scene text, TestGame loads it, and FakeAds records the
 * interstitials created and the identifiers used for initialization. Because the fields are static
 * they outlive a scene, so a test loads its own scene before reading them, and the two-scene test
 * relies on the second load replacing the first set.
 */
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/UserPreferences.h"
#include "support/FakeAds.h"
#include "support/TestGame.h"

namespace rollmaze {
namespace {

constexpr const char* kTestPublisher = "ca-app-pub-3940256099942544";

// With (true, false) the scene is one object "Ads" holding a UserPreferences with testing on.
// withAds appends an AdsNetwork after it on the same object, so the preferences stand first in the
// component list.
std::string SceneWith(bool testing, bool withAds) {
  return std::string(R"({"objects": [{"name": "Ads", "components": [)") +
         R"({"type": "UserPreferences", "testing": )" + (testing ? "true" : "false") + "}" +
         (withAds ? R"(, {"type": "AdsNetwork"})" : "") + "]}]}";
}

TEST(UserPreferencesTest, TestingChoosesThePublishedTestSetAndBothSlotsShareTheInterstitialUnit) {
  FakeAds ads;
  TestGame t;
  t.AddScene("S", SceneWith(true, false));
  t.Load("S");
  EXPECT_EQ(UserPreferences::app_Id, std::string(kTestPublisher) + "~3347511713");
  EXPECT_EQ(UserPreferences::banner_Id, std::string(kTestPublisher) + "/6300978111");
  EXPECT_EQ(UserPreferences::interstitials_Id, std::string(kTestPublisher) + "/1033173712");
  EXPECT_EQ(UserPreferences::reel_rewarded_Id, UserPreferences::interstitials_Id);
}

// The live set is the publisher's (build settings); it must have the service's forms.
TEST(UserPreferencesTest, LiveSetIsThePublishersAndBothSlotsShareTheInterstitialUnit) {
  FakeAds ads;
  TestGame t;
  t.AddScene("S", SceneWith(false, false));
  t.Load("S");
  const std::regex app("ca-app-pub-[0-9]{16}~[0-9]{10}");
  const std::regex unit("ca-app-pub-[0-9]{16}/[0-9]{10}");
  EXPECT_TRUE(std::regex_match(UserPreferences::app_Id, app)) << UserPreferences::app_Id;
  EXPECT_TRUE(std::regex_match(UserPreferences::banner_Id, unit)) << UserPreferences::banner_Id;
  EXPECT_TRUE(std::regex_match(UserPreferences::interstitials_Id, unit)) << UserPreferences::interstitials_Id;
  EXPECT_EQ(UserPreferences::reel_rewarded_Id, UserPreferences::interstitials_Id);
  // rfind with position 0 can match only at the start, so npos means the identifier does not begin
  // with the test publisher. The patterns above would accept the test set too.
  EXPECT_EQ(UserPreferences::app_Id.rfind(kTestPublisher, 0), std::string::npos);
  EXPECT_EQ(UserPreferences::interstitials_Id.rfind(kTestPublisher, 0), std::string::npos);
}

TEST(UserPreferencesTest, AnotherSceneSwitchesTheSetButCreatedAdsKeepTheirUnits) {
  FakeAds ads;
  TestGame t;
  t.AddScene("Test", SceneWith(true, true));
  t.AddScene("Live", SceneWith(false, true));
  t.Load("Test");
  t.Frames(1);
  t.Load("Live");
  t.Frames(1);
  // Two scenes with two slots each make four: indexes 0 and 1 come from "Test", 2 and 3 from
  // "Live". The assertion stops the test before the loop could index past the end.
  ASSERT_EQ(ads.sdk.interstitials.size(), 4u);
  for (int slot : {0, 1}) {
    EXPECT_EQ(ads.sdk.interstitials[slot]->unitId, std::string(kTestPublisher) + "/1033173712");
    EXPECT_EQ(ads.sdk.interstitials[slot + 2]->unitId, UserPreferences::interstitials_Id);
  }
  // Without this, the loop would also pass if both scenes had used the same unit.
  EXPECT_NE(UserPreferences::interstitials_Id, ads.sdk.interstitials[0]->unitId);
  ASSERT_EQ(ads.sdk.initializedWith.size(), 2u);
  EXPECT_EQ(ads.sdk.initializedWith[0], std::string(kTestPublisher) + "~3347511713");
  EXPECT_EQ(ads.sdk.initializedWith[1], UserPreferences::app_Id);
}

TEST(UserPreferencesTest, IosFieldsChangeNothing) {
  FakeAds ads;
  TestGame t;
  // The object starts inactive so that the fields can be changed before SetActive(true) below
  // brings it to life.
  t.AddScene("S", R"({"objects": [{"name": "Ads", "active": false,
                      "components": [{"type": "UserPreferences", "testing": true}]}]})");
  t.Load("S");
  auto* prefs = t.Object("Ads").GetComponent<UserPreferences>();
  ASSERT_NE(prefs, nullptr);
  prefs->admob_Banner_Id_IOS_testing = "x";
  prefs->admob_Interstitals_Id_IOS_testing = "x";
  prefs->app_Id_IOS_testing = "x";
  prefs->admob_Banner_Id_IOS = "x";
  t.Object("Ads").SetActive(true);
  EXPECT_EQ(UserPreferences::banner_Id, std::string(kTestPublisher) + "/6300978111");
  EXPECT_EQ(UserPreferences::app_Id, std::string(kTestPublisher) + "~3347511713");
}

}  // namespace
}  // namespace rollmaze
