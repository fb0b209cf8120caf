#pragma once
// In-memory ad services for tests. Every ad created is kept for inspection; an interstitial loads
// only when the test sets `loaded`, and the test plays the player closing it.
//
//   FakeAds ads;                               // installed, ad state as at program start
//   t.Load("S"); t.Frames(1);
//   ads.sdk.interstitials[0]->loaded = true;
//   AdsNetwork::showInterstitials();           // shows it
//   ads.sdk.interstitials[0]->Close();

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsNetwork.h"
#include "ads/UserPreferences.h"
#include "platform/AdServices.h"

namespace rollmaze {

class FakeInterstitial final : public InterstitialAd {
 public:
  explicit FakeInterstitial(std::string unit) : unitId(std::move(unit)) {}

  void LoadAd(const AdRequest&) override { ++loadRequests; }
  bool IsLoaded() const override { return loaded && !destroyed; }
  // A shown ad is used up, as with a real SDK.
  void Show() override {
    if (!IsLoaded()) return;
    loaded = false;
    ++shows;
  }
  void Destroy() override { destroyed = true; }
  void SubscribeClosed(ClosedHandler handler) override { handlers.push_back(std::move(handler)); }

  // The player closes the ad: the closed handlers run on this thread.
  void Close() {
    for (const auto& handler : handlers) handler(*this, AdClosedArgs{});
  }
  // The same, on another thread; returns once the handlers have finished.
  void CloseFromAnotherThread() {
    std::thread notifier([this] { Close(); });
    notifier.join();
  }

  const std::string unitId;
  int loadRequests = 0;
  bool loaded = false;
  int shows = 0;
  std::atomic<bool> destroyed{false};
  std::vector<ClosedHandler> handlers;
};

class FakeBanner final : public BannerAd {
 public:
  FakeBanner(std::string unit, AdSize s, AdPosition p) : unitId(std::move(unit)), size(s), position(p) {}

  void LoadAd(const AdRequest&) override { ++loadRequests; }
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
  void Destroy() override { destroyed = true; }

  const std::string unitId;
  const AdSize size;
  const AdPosition position;
  int loadRequests = 0;
  int shows = 0;
  int hides = 0;
  bool destroyed = false;
};

class FakeAdSdk final : public AdSdk {
 public:
  void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                         AdPosition position) override {
    banners.push_back(std::make_shared<FakeBanner>(unitId, size, position));
    return banners.back();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    interstitials.push_back(std::make_shared<FakeInterstitial>(unitId));
    if (onCreateInterstitial) onCreateInterstitial();
    return interstitials.back();
  }

  std::vector<std::string> initializedWith;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  // Runs inside each CreateInterstitial (to let a notification arrive in the middle of a load).
  std::function<void()> onCreateInterstitial;
};

class FakeVideoAds final : public VideoAdService {
 public:
  bool IsReady(const std::string& placementId) const override { return ready.contains(placementId); }
  void Show(const std::string& placementId) override { shows.push_back(placementId); }

  std::set<std::string> ready;
  std::vector<std::string> shows;
};

// Installs the fakes and puts the shared ad state back to program start; undoes both at the end.
class FakeAds {
 public:
  FakeAds() {
    Reset();
    InstallAdServices(&sdk, &video);
  }
  ~FakeAds() {
    InstallAdServices(nullptr, nullptr);
    Reset();
  }
  FakeAds(const FakeAds&) = delete;
  FakeAds& operator=(const FakeAds&) = delete;

  FakeAdSdk sdk;
  FakeVideoAds video;

 private:
  static void Reset() {
    AdsNetwork::ResetSharedState();
    UserPreferences::app_Id.clear();
    UserPreferences::banner_Id.clear();
    UserPreferences::interstitials_Id.clear();
    UserPreferences::reel_rewarded_Id.clear();
  }
};

}  // namespace rollmaze
