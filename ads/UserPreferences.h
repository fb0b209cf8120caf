#pragma once
// UserPreferences: chooses the ad identifiers once, when created, from its `testing` switch, and
// publishes them in four shared fields that the ad loading reads when it creates each ad.
//
// The test set is the ad service's published test identifiers; the live set comes from the build
// settings. Only the Android set is ever chosen; the iOS fields are kept beside it but unread.

#include <string>

#include "platform/Component.h"

namespace rollmaze {

template <class T>
class Binder;

class UserPreferences : public Component {
 public:
  static void Describe(Binder<UserPreferences>& b);

  UserPreferences();

  void OnCreate() override;

  bool testing = false;

  // The chosen set, for the whole program; empty until a UserPreferences is first created.
  static inline std::string app_Id;
  static inline std::string banner_Id;
  static inline std::string interstitials_Id;
  static inline std::string reel_rewarded_Id;

  // Built-in identifiers; the scene cannot set them.
  std::string admob_Banner_Id_Android_testing = "ca-app-pub-3940256099942544/6300978111";
  std::string admob_Interstitals_Id_Android_testing = "ca-app-pub-3940256099942544/1033173712";
  // The second slot is an interstitial too, so it shares the interstitial test unit.
  std::string admob_Rewarded_Id_Android_testing = "ca-app-pub-3940256099942544/1033173712";
  std::string app_Id_Android_testing = "ca-app-pub-3940256099942544~3347511713";
  std::string admob_Banner_Id_IOS_testing = "ca-app-pub-3940256099942544/2934735716";
  std::string admob_Interstitals_Id_IOS_testing = "ca-app-pub-3940256099942544/4411468910";
  std::string admob_Rewarded_Id_IOS_testing = "ca-app-pub-3940256099942544/1712485313";
  // Would be another publisher's unit; nothing reads it, so none is shipped.
  std::string reel_Rewarded_IOS_Testing;
  std::string app_Id_IOS_testing = "ca-app-pub-3940256099942544~1458002511";
  std::string admob_Banner_Id_Android;
  std::string admob_Interstitals_Id_Android;
  std::string admob_Rewarded_Id_Android;
  std::string app_Id_Android;
  std::string admob_Banner_Id_IOS;
  std::string admob_Interstitals_Id_IOS;
  std::string admob_Rewarded_Id_IOS;
  std::string reel_Rewarded_IOS;
  std::string app_Id_IOS;

 private:
  void SetAdIds();
};

}  // namespace rollmaze
