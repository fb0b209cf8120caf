/*
 * Stands in for an ad service on the desktop, with a simulated load time and lines in an optional
 * report stream. A shared core holds the clock, the ads still loading, the banners and the stack
 * of full-screen ads, which only the game thread may touch. BeginFrame moves the clock, which lets
 * due ads arrive; showing an ad puts it on the stack and CloseShownAd takes off the top one.
 * Closed handlers run on a thread of their own, which the next BeginFrame joins. Ads refer to the
 * core weakly, so one that outlives the service ignores LoadAd, and an interstitial also ignores
 * Show.
 */
#include "platform/DesktopAds.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/AppServices.h"

namespace rollmaze {

namespace {
// Later than any clock value, so with `fill` off a requested ad simply never arrives.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Only Destroy() may come from another thread, so the interstitial's state is atomic.
enum class AdState { Created, Loading, Loaded, Shown, Closed, Destroyed };
}  // namespace

class DesktopInterstitial;
class DesktopBanner;

// Everything the service and its ads share. Game thread only.
struct DesktopAdsCore {
  // LoadTime() reads `options` and `now`, so both must stay declared above `videoReadyAt`: members
  // are initialised in declaration order.
  explicit DesktopAdsCore(DesktopAdsOptions o) : options(o), videoReadyAt(LoadTime()) {}

  // When an ad requested now arrives.
  double LoadTime() const { return options.fill ? now + std::max(0.0, options.loadDelay) : kNever; }
  void Report(std::string_view event, std::string_view kind, std::string_view name) const {
    if (options.report)
      *options.report << "ad " << event << ": " << kind << " " << SanitizeLogLine(name) << std::endl;
  }
  void PruneShown();

  DesktopAdsOptions options;
  double now = 0;
  // Weak, so an ad the game lets go of while it loads is freed and drops out at the next
  // BeginFrame.
  std::vector<std::weak_ptr<DesktopInterstitial>> loading;
  std::vector<std::weak_ptr<DesktopBanner>> banners;
  // Full-screen ads on screen, the last one on top; a null ad is the video.
  std::vector<std::shared_ptr<DesktopInterstitial>> shown;
  double videoReadyAt;
  bool videoShown = false;
  std::vector<std::thread> notifications;
};

// Each step forward is a compare-exchange from the one state it may leave, so a Destroy() from
// another thread is never overwritten by a late Loaded, Shown or Closed. An ad loads once and
// shows once; repeated calls find another state and do nothing.
class DesktopInterstitial final : public InterstitialAd,
                                  public std::enable_shared_from_this<DesktopInterstitial> {
 public:
  DesktopInterstitial(std::weak_ptr<DesktopAdsCore> core, std::string unitId)
      : core_(std::move(core)), unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest&) override {
    auto core = core_.lock();
    AdState expected = AdState::Created;
    if (!core || !state_.compare_exchange_strong(expected, AdState::Loading)) return;
    loadAt_ = core->LoadTime();
    // Needs the ad to be owned by a shared_ptr, as CreateInterstitial makes it.
    core->loading.push_back(weak_from_this());
  }
  bool IsLoaded() const override { return state_ == AdState::Loaded; }
  void Show() override {
    auto core = core_.lock();
    AdState expected = AdState::Loaded;
    if (!core || !state_.compare_exchange_strong(expected, AdState::Shown)) return;
    core->shown.push_back(shared_from_this());
    core->Report("shown", "interstitial", unitId_);
  }
  // Only the state changes here, as this may be another thread; the core's lists are tidied later
  // on the game thread.
  void Destroy() override { state_ = AdState::Destroyed; }
  void SubscribeClosed(ClosedHandler handler) override { handlers_.push_back(std::move(handler)); }

  // Loading -> Loaded once the load time has come; false when the ad no longer loads.
  bool Advance(double now) {
    if (state_ != AdState::Loading) return false;
    // With a delay of 2, an ad requested at 10 is due at 12: a frame at 11.9 keeps it in the list,
    // one at 12 loads it.
    if (loadAt_ > now) return true;
    AdState expected = AdState::Loading;
    // The result does not matter: if Destroy() came first, the ad leaves the loading list just the
    // same.
    state_.compare_exchange_strong(expected, AdState::Loaded);
    return false;
  }
  bool onScreen() const { return state_ == AdState::Shown; }
  // Shown -> Closed; the handlers to notify, empty when the ad was not on screen.
  std::vector<ClosedHandler> Close() {
    AdState expected = AdState::Shown;
    if (!state_.compare_exchange_strong(expected, AdState::Closed)) return {};
    // A copy, so a handler that subscribes another one does not change the list being walked.
    return handlers_;
  }
  const std::string& unitId() const { return unitId_; }

 private:
  std::weak_ptr<DesktopAdsCore> core_;
  const std::string unitId_;
  std::atomic<AdState> state_{AdState::Created};
  double loadAt_ = kNever;
  std::vector<ClosedHandler> handlers_;
};

class DesktopBanner final : public BannerAd {
 public:
  DesktopBanner(std::weak_ptr<DesktopAdsCore> core, std::string unitId)
      : core_(std::move(core)), unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest&) override {
    auto core = core_.lock();
    if (!core || destroyed_ || requested_) return;
    requested_ = true;
    loadAt_ = core->LoadTime();
  }
  // Independent of loading: a banner hidden before it arrives stays hidden, and one left alone
  // appears by itself when its load time comes.
  void Show() override { hidden_ = false; }
  void Hide() override { hidden_ = true; }
  void Destroy() override { destroyed_ = true; }

  bool visibleAt(double now) const { return requested_ && loadAt_ <= now && !hidden_ && !destroyed_; }
  // Reports the banner appearing or leaving since the last frame.
  void Advance(const DesktopAdsCore& core) {
    bool visible = visibleAt(core.now);
    if (visible != reportedVisible_) core.Report(visible ? "shown" : "closed", "banner", unitId_);
    reportedVisible_ = visible;
  }

 private:
  std::weak_ptr<DesktopAdsCore> core_;
  const std::string unitId_;
  double loadAt_ = kNever;
  bool requested_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool reportedVisible_ = false;
};

// An interstitial destroyed by the game while on screen leaves the screen without a notification.
void DesktopAdsCore::PruneShown() {
  std::erase_if(shown, [this](const std::shared_ptr<DesktopInterstitial>& ad) {
    // The null entry is the video, which has no state of its own and stays until it is closed.
    if (!ad || ad->onScreen()) return false;
    Report("closed", "interstitial", ad->unitId());
    return true;
  });
}

DesktopAds::DesktopAds(DesktopAdsOptions options)
    : core_(std::make_shared<DesktopAdsCore>(options)) {}

DesktopAds::~DesktopAds() {
  // A std::thread destroyed while still joinable ends the program, so the threads are joined
  // before the core can go.
  WaitForPendingNotifications();
  core_->shown.clear();
}

void DesktopAds::BeginFrame(double now) {
  WaitForPendingNotifications();
  // The clock never runs backwards, even if the caller's time does.
  core_->now = std::max(core_->now, now);
  std::erase_if(core_->loading, [this](const std::weak_ptr<DesktopInterstitial>& weak) {
    auto ad = weak.lock();
    return !ad || !ad->Advance(core_->now);
  });
  std::erase_if(core_->banners, [](const std::weak_ptr<DesktopBanner>& weak) { return weak.expired(); });
  for (auto& weak : core_->banners)
    if (auto banner = weak.lock()) banner->Advance(*core_);
  core_->PruneShown();
}

void DesktopAds::WaitForPendingNotifications() {
  for (std::thread& t : core_->notifications) t.join();
  core_->notifications.clear();
}

void DesktopAds::CloseShownAd() {
  // Drops destroyed ads first, so that the close goes to the topmost one still on screen.
  core_->PruneShown();
  if (core_->shown.empty()) return;
  std::shared_ptr<DesktopInterstitial> ad = std::move(core_->shown.back());
  core_->shown.pop_back();
  if (!ad) {
    core_->videoShown = false;
    // The next video starts loading at the close: closed at 30 with a delay of 2, it is ready at
    // 32.
    core_->videoReadyAt = core_->LoadTime();
    core_->Report("closed", "video", kVideoPlacement);
    return;
  }
  std::vector<InterstitialAd::ClosedHandler> handlers = ad->Close();
  core_->Report("closed", "interstitial", ad->unitId());
  // Holds the ad itself as well as the handlers, so the ad outlives its removal from the stack
  // until the last handler returns.
  auto notify = [ad, handlers = std::move(handlers)] {
    for (const auto& handler : handlers) handler(*ad, AdClosedArgs{});
  };
  try {
    // Passes a copy of `notify`; moving it in would leave nothing to call below if the thread
    // cannot start.
    core_->notifications.emplace_back(notify);
  } catch (const std::system_error& e) {
    // No thread to be had: the notification still arrives, on this thread.
    std::cerr << "ads: closed notification delivered on the game thread (" << e.what() << ")\n";
    notify();
  }
}

bool DesktopAds::interstitialShowing() const {
  // Looks at the states rather than at whether the list is empty, since a destroyed ad stays
  // listed until the next prune.
  return std::any_of(core_->shown.begin(), core_->shown.end(),
                     [](const auto& ad) { return !ad || ad->onScreen(); });
}

std::string DesktopAds::shownAdLabel() const {
  // From the back, the top of the stack, past ads destroyed since the last prune.
  for (auto it = core_->shown.rbegin(); it != core_->shown.rend(); ++it) {
    if (!*it) return "Test ad: video - tap to close";
    if ((*it)->onScreen()) return "Test ad: interstitial - tap to close";
  }
  return {};
}

std::string DesktopAds::shownAdId() const {
  for (auto it = core_->shown.rbegin(); it != core_->shown.rend(); ++it) {
    if (!*it) return kVideoPlacement;
    if ((*it)->onScreen()) return (*it)->unitId();
  }
  return {};
}

std::string DesktopAds::bannerLabel() const { return "Test ad: banner"; }

bool DesktopAds::bannerShowing() const {
  return std::any_of(core_->banners.begin(), core_->banners.end(), [this](const auto& weak) {
    // Worked out afresh rather than from what was last reported, so Hide() and Destroy() count at
    // once, before the next frame.
    auto banner = weak.lock();
    return banner && banner->visibleAt(core_->now);
  });
}

void DesktopAds::Initialize(const std::string&) {}

std::shared_ptr<BannerAd> DesktopAds::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  auto banner = std::make_shared<DesktopBanner>(core_, unitId);
  // The list holds it weakly; the returned pointer is what keeps the banner alive. Size and
  // position are ignored.
  core_->banners.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> DesktopAds::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<DesktopInterstitial>(core_, unitId);
}

bool DesktopAds::IsReady(const std::string& placementId) const {
  // False while the video is up, so a second Show cannot stack another one.
  return placementId == kVideoPlacement && !core_->videoShown && core_->videoReadyAt <= core_->now;
}

void DesktopAds::Show(const std::string& placementId) {
  if (!IsReady(placementId)) return;
  core_->videoShown = true;
  core_->shown.push_back(nullptr);
  core_->Report("shown", "video", kVideoPlacement);
}

}  // namespace rollmaze
