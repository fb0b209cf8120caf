#pragma once
// DesktopAds: the ad services of the desktop program, standing in for a phone's ad SDK and video
// ad service. Requested ads load after a short delay (or never, without fill); a shown
// interstitial or video covers the screen and takes every touch until the player closes it, and
// an interstitial's closed notification is then delivered from another thread, as a phone SDK
// does.
//
// Repeatable runs: the delays count the time handed to BeginFrame (the game's own unscaled time),
// and BeginFrame first waits for every notification in flight, so a notification sent before a
// frame is always seen by that frame.
//
// Per frame, on the game thread:
//   apply the frame's input (a script's ad-close -> CloseShownAd())
//   ads.BeginFrame(game.unscaledTime());
//   game.RunFrame(dt);

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/AdServices.h"
#include "platform/Game.h"

namespace rollmaze {

struct DesktopAdsCore;

struct DesktopAdsOptions {
  // Whether requests are ever answered with an ad ("--ads fill|nofill").
  bool fill = true;
  // Seconds of the run's time from a request to a loaded ad; negative values count as 0.
  double loadDelay = 1.0;
  // One line for each ad shown and closed (headless runs pass std::cerr); null reports nothing.
  std::ostream* report = nullptr;
};

class DesktopAds final : public AdSdk, public VideoAdService, public AdsOnScreen, public InputCapture {
 public:
  // The video placement the service offers.
  static constexpr const char* kVideoPlacement = "rewardedVideo";

  explicit DesktopAds(DesktopAdsOptions options = {});
  // Waits for notifications in flight. Ads still held by the game stay safe to call (they never
  // load or show again).
  ~DesktopAds() override;
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  // Start of a frame: waits for pending closed notifications, then loads every ad whose delay has
  // passed at `now` (seconds of the run's time). A `now` earlier than the last one is ignored.
  void BeginFrame(double now);
  // Waits until every closed notification sent so far has been handled.
  void WaitForPendingNotifications();
  // The player closes the ad on top of the screen: it leaves the screen at once and, for an
  // interstitial, its closed handlers run on another thread. Nothing when no ad is on screen.
  void CloseShownAd();

  // --- AdsOnScreen, for the renderer and the input path
  bool interstitialShowing() const override;
  // "Test ad", the kind of ad and how to close it (never its identifier, which means nothing to
  // a player); empty when none is on screen.
  std::string shownAdLabel() const override;
  // "Test ad: banner".
  std::string bannerLabel() const override;
  bool bannerShowing() const override;
  // The unit or placement of the full-screen ad on top; empty when none is on screen.
  std::string shownAdId() const;
  bool CapturesInput() const override { return interstitialShowing(); }

  // --- AdSdk
  // Nothing to start on the desktop.
  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                         AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

  // --- VideoAdService
  // Ready a load delay after the start and after each closed video; only kVideoPlacement.
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;

 private:
  // Shared with the ads, which hold it weakly so that they stay safe after the service is gone.
  std::shared_ptr<DesktopAdsCore> core_;
};

}  // namespace rollmaze
