#pragma once
// The ad services the game reaches: a banner-and-interstitial ad SDK and a video ad service with
// named placements. The program installs its implementation once at start-up; until then (and in
// tests that install nothing) every call lands in services that never have an ad to give.
//
// Threads: everything here is called on the game thread, except that an interstitial's closed
// handler may run on another thread, and so may the Destroy() it calls on the closed ad.

#include <functional>
#include <memory>
#include <string>

namespace rollmaze {

// The default request: no keywords, targeting or extras.
struct AdRequest {};

// The event record of a closed notification; it carries nothing.
struct AdClosedArgs {};

enum class AdSize { SmartBanner };  // full screen width, height chosen by the service
enum class AdPosition { Bottom };

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // Asks for an ad; once one arrives the banner is on screen unless hidden. Ignored once destroyed.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Takes the banner off the screen for good; later calls are ignored.
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  // `sender` is the ad that was closed.
  using ClosedHandler = std::function<void(InterstitialAd& sender, const AdClosedArgs& args)>;

  virtual ~InterstitialAd() = default;
  // Starts loading in the background. Ignored while shown or once destroyed.
  virtual void LoadAd(const AdRequest& request) = 0;
  // True only when the ad can be shown now.
  virtual bool IsLoaded() const = 0;
  // Covers the screen until the player closes it; then the closed handlers run, possibly on
  // another thread. Ignored when the ad is not loaded.
  virtual void Show() = 0;
  // Releases the ad; it is never loaded or shown again. Safe from the closed handler's thread.
  virtual void Destroy() = 0;
  // Adds a handler for the closed notification. Game thread only.
  virtual void SubscribeClosed(ClosedHandler handler) = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Starts the SDK with an application identifier; returns at once. Any text is accepted.
  virtual void Initialize(const std::string& appId) = 0;
  // A new banner for the unit identifier (any text, empty included); never null.
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                                 AdPosition position) = 0;
  // A new interstitial, not yet loaded, for the unit identifier (any text); never null.
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  // True only when a video of the placement can be shown now; false for unknown placements.
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows a video of the placement with default options, delivering no result. Ignored when the
  // placement is not ready.
  virtual void Show(const std::string& placementId) = 0;
};

// What the ad services have on the screen, for the program's own renderer to draw over the game
// where no SDK draws its ads itself (the desktop's stand-in ads).
class AdsOnScreen {
 public:
  virtual ~AdsOnScreen() = default;
  // True while a loaded banner is on screen (bottom of the screen, full width).
  virtual bool bannerShowing() const = 0;
  // What the banner says.
  virtual std::string bannerLabel() const = 0;
  // True while a full-screen ad (an interstitial or a video) is on screen.
  virtual bool interstitialShowing() const = 0;
  // What the full-screen ad on top says; empty when none is on screen.
  virtual std::string shownAdLabel() const = 0;
};

// An SDK whose ads never load, and a video service that is never ready: what the game gets when
// no ad services are installed.
class NoFillAdSdk final : public AdSdk {
 public:
  void Initialize(const std::string&) override {}
  std::shared_ptr<BannerAd> CreateBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_shared<EmptyBanner>();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<EmptyInterstitial>();
  }

 private:
  struct EmptyBanner final : BannerAd {
    void LoadAd(const AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
  };
  struct EmptyInterstitial final : InterstitialAd {
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
    void SubscribeClosed(ClosedHandler) override {}
  };
};

class NoFillVideoAds final : public VideoAdService {
 public:
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&) override {}
};

namespace ad_services_detail {
inline AdSdk* installedSdk = nullptr;
inline VideoAdService* installedVideo = nullptr;
}  // namespace ad_services_detail

// Makes the services current for the whole program (game thread, before or between frames).
// Null puts back the no-fill service. The services must outlive their installation.
inline void InstallAdServices(AdSdk* sdk, VideoAdService* video) {
  ad_services_detail::installedSdk = sdk;
  ad_services_detail::installedVideo = video;
}

// The current ad SDK; the no-fill one when none is installed.
inline AdSdk& CurrentAdSdk() {
  static NoFillAdSdk noFill;
  return ad_services_detail::installedSdk ? *ad_services_detail::installedSdk : noFill;
}

// The current video ad service; the never-ready one when none is installed.
inline VideoAdService& CurrentVideoAds() {
  static NoFillVideoAds noFill;
  return ad_services_detail::installedVideo ? *ad_services_detail::installedVideo : noFill;
}

}  // namespace rollmaze
