#include "ads/UserPreferences.h"

#include "platform/Registry.h"

namespace rollmaze {

void UserPreferences::Describe(Binder<UserPreferences>& b) { b.Field("testing", &UserPreferences::testing); }

// The live set is the publisher's own and lives in the build settings.
UserPreferences::UserPreferences()
    : admob_Banner_Id_Android(ROLLMAZE_LIVE_BANNER_ID),
      admob_Interstitals_Id_Android(ROLLMAZE_LIVE_INTERSTITIAL_ID),
      // Both slots request the same live interstitial unit.
      admob_Rewarded_Id_Android(ROLLMAZE_LIVE_INTERSTITIAL_ID),
      app_Id_Android(ROLLMAZE_LIVE_APP_ID) {}

void UserPreferences::OnCreate() { SetAdIds(); }

void UserPreferences::SetAdIds() {
  app_Id = testing ? app_Id_Android_testing : app_Id_Android;
  banner_Id = testing ? admob_Banner_Id_Android_testing : admob_Banner_Id_Android;
  interstitials_Id = testing ? admob_Interstitals_Id_Android_testing : admob_Interstitals_Id_Android;
  reel_rewarded_Id = testing ? admob_Rewarded_Id_Android_testing : admob_Rewarded_Id_Android;
}

}  // namespace rollmaze
