#pragma once
// AdsNetwork: the one place through which the game shows ads, and (as a component placed in a
// scene) the loader that fills the ad slots and carries out the reload flags.
//
// Everything is shared by the whole program and survives scene changes: the banner, two
// interstitial slots and four flags. Screens call showInterstitials() and showVedioAds() from any
// scene; neither waits, and when nothing is ready they only raise a reload flag, which the frame
// hook of an AdsNetwork instance turns into a fresh ad on its next frame.
//
// Threads: the closed notification of an interstitial may arrive on another thread. Its handler
// touches only the closed ad and the atomic flags; every creation, request and store write happens
// on the game thread in OnFrame.

#include <atomic>
#include <memory>

#include "platform/AdServices.h"
#include "platform/Component.h"

namespace rollmaze {

class AdsNetwork : public Component {
 public:
  // Initialises the SDK and requests the banner (first time only) and fresh ads for both slots.
  void OnBegin() override;
  // Carries out the reload flags and the "saveme" write.
  void OnFrame() override;

  // Shows the first slot's ad when loaded; otherwise asks for a new one next frame.
  static void showInterstitials();
  // Shows a "rewardedVideo" video when ready, else the second slot's ad when loaded, else asks
  // for a new second-slot ad next frame.
  static void showVedioAds();
  // Shows the banner, or asks for it to be created next frame when there is none.
  static void ShowAdmobBanner();
  // Whether the second slot holds an ad that is loaded.
  static bool IsVedioAdsLoaded();

  // Do nothing while there is no banner.
  void HideAdmobBanner();
  // The banner handle is kept (destroyed) and no new banner is ever created.
  void DestroyAdmobBanner();

  // Initialises the ad SDK with the shared application identifier.
  void active_AppId();

  // A snapshot of the reload flags (for tests and diagnostics).
  struct Flags {
    bool interstitialsCaller = false;
    bool reelAdsCaller = false;
    bool bannerCaller = false;
    bool saveMeCaller = false;
  };
  static Flags flags();
  // Drops every handle and clears the flags, as at program start (tests run many "programs").
  static void ResetSharedState();

 private:
  void LoadAdmobBanner();
  void LoadAdmobInterstitial();
  void LoadReelAds();
  // Static: they may run on another thread, after this instance's scene is gone.
  static void HandleAdmobInterstitialOnAdClosed(InterstitialAd& sender, const AdClosedArgs& args);
  static void HandleAdmobInterstitialOnReelAdClosed(InterstitialAd& sender, const AdClosedArgs& args);
  // Destroy the ad that was closed (which may no longer be the one in its slot).
  static void destoryInterstitials(InterstitialAd& closed);
  static void destoryInterstitialsForReel(InterstitialAd& closed);

  // Game thread only.
  static inline std::shared_ptr<BannerAd> bannerView;
  static inline std::shared_ptr<InterstitialAd> interstitial;
  static inline std::shared_ptr<InterstitialAd> reelInterstitial;
  // Set from any thread, cleared only by OnFrame (and the start-up of an instance).
  static inline std::atomic<bool> interstitialsCaller{false};
  static inline std::atomic<bool> reelAdsCaller{false};
  static inline std::atomic<bool> bannerCaller{false};
  static inline std::atomic<bool> saveMeCaller{false};
};

}  // namespace rollmaze
