/*
 * Fills the shared ad slots and shows what is in them. A show call presents an ad that is ready,
 * and otherwise raises an atomic flag that OnFrame takes to request a new one. A closed
 * interstitial follows the same route: its handler destroys the sender and raises the slot's flag,
 * so the replacement is created on the game thread. An interstitial that finishes loading waits in
 * its slot until the next show call.
 */
#include "ads/AdsNetwork.h"

#include "ads/UserPreferences.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "play/StoreKeys.h"

namespace rollmaze {

namespace {
constexpr const char* kVideoPlacement = "rewardedVideo";
}  // namespace

// --- Showing

void AdsNetwork::showInterstitials() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  interstitialsCaller = true;
}

void AdsNetwork::showVedioAds() {
  // The video service is asked first; the second slot is the fallback, and its handle is null
  // until LoadReelAds has run.
  VideoAdService& video = CurrentVideoAds();
  if (video.IsReady(kVideoPlacement)) {
    video.Show(kVideoPlacement);
    return;
  }
  if (reelInterstitial && reelInterstitial->IsLoaded()) {
    reelInterstitial->Show();
    return;
  }
  reelAdsCaller = true;
}

void AdsNetwork::ShowAdmobBanner() {
  if (bannerView) {
    bannerView->Show();
    return;
  }
  bannerCaller = true;
}

bool AdsNetwork::IsVedioAdsLoaded() { return reelInterstitial && reelInterstitial->IsLoaded(); }

void AdsNetwork::HideAdmobBanner() {
  if (bannerView) bannerView->Hide();
}

void AdsNetwork::DestroyAdmobBanner() {
  if (bannerView) bannerView->Destroy();
}

// --- Loading

void AdsNetwork::OnBegin() {
  interstitialsCaller = false;
  reelAdsCaller = false;
  bannerCaller = false;
  saveMeCaller = false;
  // Initialisation comes before the first ad is created. The identifiers are empty until a
  // UserPreferences has been created, so that has to happen earlier.
  active_AppId();
  LoadAdmobBanner();
  LoadAdmobInterstitial();
  LoadReelAds();
}

// Each flag is taken (read and cleared in one step) before its work, so a notification that
// arrives from another thread meanwhile is kept for the next frame instead of being wiped.
void AdsNetwork::OnFrame() {
  if (interstitialsCaller.exchange(false)) LoadAdmobInterstitial();
  if (reelAdsCaller.exchange(false)) LoadReelAds();
  if (bannerCaller.exchange(false)) LoadAdmobBanner();
  if (saveMeCaller.exchange(false)) game().prefs().SetInt(StoreKeys::kSaveme, 1);
}

void AdsNetwork::active_AppId() { CurrentAdSdk().Initialize(UserPreferences::app_Id); }

void AdsNetwork::LoadAdmobBanner() {
  // The handle is shared between scenes, so a later OnBegin keeps the banner it finds.
  if (bannerView) return;
  bannerView = CurrentAdSdk().CreateBanner(UserPreferences::banner_Id, AdSize::SmartBanner,
                                           AdPosition::Bottom);
  bannerView->LoadAd(AdRequest{});
}

void AdsNetwork::LoadAdmobInterstitial() {
  interstitial = CurrentAdSdk().CreateInterstitial(UserPreferences::interstitials_Id);
  interstitial->LoadAd(AdRequest{});
  interstitial->SubscribeClosed(&AdsNetwork::HandleAdmobInterstitialOnAdClosed);
}

void AdsNetwork::LoadReelAds() {
  reelInterstitial = CurrentAdSdk().CreateInterstitial(UserPreferences::reel_rewarded_Id);
  reelInterstitial->LoadAd(AdRequest{});
  reelInterstitial->SubscribeClosed(&AdsNetwork::HandleAdmobInterstitialOnReelAdClosed);
}

// --- Closed notifications (any thread)

void AdsNetwork::HandleAdmobInterstitialOnAdClosed(InterstitialAd& sender, const AdClosedArgs&) {
  destoryInterstitials(sender);
  interstitialsCaller = true;
}

void AdsNetwork::HandleAdmobInterstitialOnReelAdClosed(InterstitialAd& sender, const AdClosedArgs&) {
  destoryInterstitialsForReel(sender);
  reelAdsCaller = true;
  // Unlike the first slot's handler, this one also asks for the kSaveme entry, which OnFrame
  // stores as 1.
  saveMeCaller = true;
}

void AdsNetwork::destoryInterstitials(InterstitialAd& closed) { closed.Destroy(); }

void AdsNetwork::destoryInterstitialsForReel(InterstitialAd& closed) { closed.Destroy(); }

// --- Diagnostics

AdsNetwork::Flags AdsNetwork::flags() {
  // The four flags are read one after another, so another thread may change one between two reads.
  return {interstitialsCaller.load(), reelAdsCaller.load(), bannerCaller.load(), saveMeCaller.load()};
}

void AdsNetwork::ResetSharedState() {
  bannerView.reset();
  interstitial.reset();
  reelInterstitial.reset();
  interstitialsCaller = false;
  reelAdsCaller = false;
  bannerCaller = false;
  saveMeCaller = false;
}

}  // namespace rollmaze
