/*
 * Runs the front menu: a pressed object's name is looked up in a shared table, and Act carries out
 * the matching action. OnBegin brings the objects in line with the preference store, and OnFrame
 * repeats that for sound only. Each switch handler writes the store and then shows the button for
 * the opposite choice. The panels swap with mainPanel by active flags, while their content is
 * moved in and out by animators.
 */
#include "menus/MainMenus.h"

#include "ads/AdsNetwork.h"
#include "menus/MenuObjects.h"
#include "menus/SoundSwitch.h"
#include "platform/Game.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/UiAnimator.h"
#include "play/AudioSwitches.h"
#include "play/StoreKeys.h"

namespace rollmaze {

namespace {

void MoveIn(const Handle<UiAnimator>& element, AnimationScope scope) {
  if (UiAnimator* a = element.get()) a->MoveIn(scope);
}

void MoveOut(const Handle<UiAnimator>& element, AnimationScope scope) {
  if (UiAnimator* a = element.get()) a->MoveOut(scope);
}

}  // namespace

void MainMenus::Describe(Binder<MainMenus>& b) {
  b.Field("ePanel", &MainMenus::ePanel)
      .Field("mainPanel", &MainMenus::mainPanel)
      .Field("settingPanel", &MainMenus::settingPanel)
      .Field("audio", &MainMenus::audio)
      .Field("unMute", &MainMenus::unMute)
      .Field("mute", &MainMenus::mute)
      .Field("soundOn", &MainMenus::soundOn)
      .Field("soundOff", &MainMenus::soundOff)
      .Field("musicOnB", &MainMenus::musicOnB)
      .Field("musicOffB", &MainMenus::musicOffB)
      .Field("steerDrag", &MainMenus::steerDrag)
      .Field("steerTilt", &MainMenus::steerTilt)
      .Field("settingP", &MainMenus::settingP)
      .Field("exit", &MainMenus::exit)
      .Field("settingButton", &MainMenus::settingButton)
      .Field("exitButton", &MainMenus::exitButton)
      .Field("rateButton", &MainMenus::rateButton)
      .Field("muteButton", &MainMenus::muteButton)
      .Field("logo", &MainMenus::logo)
      .Field("playButton", &MainMenus::playButton)
      .Method("_OnSelect", &MainMenus::_OnSelect)
      .Method("musicOn", &MainMenus::musicOn)
      .Method("musicOff", &MainMenus::musicOff)
      .Method("SoundOn", &MainMenus::SoundOn)
      .Method("SoundOff", &MainMenus::SoundOff)
      .Method("SteerByTilt", &MainMenus::SteerByTilt)
      .Method("SteerByDrag", &MainMenus::SteerByDrag);
}

void MainMenus::OnCreate() {
  // The flag is static in UiAnimator, so this setting reaches beyond this menu's own elements.
  if (enabled()) UiAnimator::automaticAnimations = false;
  game().prefs().SetInt(StoreKeys::kRatePanel, 1);
}

void MainMenus::OnBegin() {
  SetActive(ePanel, false);
  SetActive(settingPanel, false);
  for (const auto* element : {&settingButton, &exitButton, &rateButton, &muteButton, &logo, &playButton})
    MoveIn(*element, AnimationScope::Self);
  ShowSoundSwitch();
  bool musicOn = SwitchReadsOn(game().prefs(), StoreKeys::kMusic);
  // The visible button offers the change, not the state: while music is on, the button that
  // switches it off is shown.
  SetActive(musicOffB, musicOn);
  SetActive(musicOnB, !musicOn);
  ShowSteering();
}

void MainMenus::OnFrame() { ShowSoundSwitch(); }

void MainMenus::ShowSoundSwitch() {
  // One result drives all four objects, so the two pairs cannot disagree after this call.
  bool on = FollowSoundSwitch(audio, game().prefs());
  SetActive(mute, on);
  SetActive(unMute, !on);
  SetActive(soundOn, !on);
  SetActive(soundOff, on);
}

void MainMenus::_OnSelect(SceneObject& obj) {
  const std::string& name = obj.name();
  if (name.empty()) return;
  // The table is static, so a menu created later in the same process finds it already built.
  if (!actions_) {
    actions_ = std::make_unique<std::unordered_map<std::string, int32_t>>(8);
    actions_->emplace("Play", kPlay);
    actions_->emplace("Rate", kRate);
    actions_->emplace("MoreGames", kMoreGames);
    actions_->emplace("Yes", kYes);
    actions_->emplace("No", kNo);
    actions_->emplace("Exit", kExit);
    actions_->emplace("Setting", kSetting);
    actions_->emplace("Back", kBack);
  }
  // find matters here: operator[] would insert an unknown name with value 0, which is kPlay, and
  // the press would start the game.
  auto found = actions_->find(name);
  if (found != actions_->end()) Act(found->second);
}

void MainMenus::Act(int32_t action) {
  switch (action) {
    case kPlay:
      game().LoadScene("Mode Selection");
      break;
    case kRate:
      game().app().OpenURL(ROLLMAZE_STORE_PAGE_URL);
      break;
    case kMoreGames:
      game().app().OpenURL(ROLLMAZE_PUBLISHER_PAGE_URL);
      break;
    case kYes:
      game().Quit();
      break;
    case kNo:
      // Only the content is moved out; ePanel stays active until OnBegin hides it again. The main
      // panel returns at once, without waiting for the animation.
      MoveOut(exit, AnimationScope::SelfAndChildren);
      SetActive(mainPanel, true);
      break;
    case kExit:
      AdsNetwork::showInterstitials();
      SetActive(ePanel, true);
      // The panel is activated and its animations reset before the entry starts, so that a second
      // opening, after "No" has moved the content out, plays from the beginning.
      ResetUiAnimations(exit);
      MoveIn(exit, AnimationScope::Self);
      SetActive(mainPanel, false);
      break;
    case kSetting:
      if (enabled()) UiAnimator::automaticAnimations = false;
      SetActive(settingPanel, true);
      ResetUiAnimations(settingP);
      MoveIn(settingP, AnimationScope::Self);
      SetActive(mainPanel, false);
      break;
    case kBack:
      // As with "No", the panel object stays active and only its content leaves, so "Setting" has
      // to reset the animations before moving it in again.
      MoveOut(settingP, AnimationScope::Self);
      SetActive(mainPanel, true);
      break;
    default:
      break;
  }
}

// Stores the choice and swaps the two buttons directly, because OnFrame does not refresh music. No
// audio source is touched here.
void MainMenus::musicOn() {
  game().prefs().SetInt(StoreKeys::kMusic, StoreKeys::kSwitchOn);
  game().app().Log("On");
  SetActive(musicOffB, true);
  SetActive(musicOnB, false);
}

void MainMenus::musicOff() {
  game().prefs().SetInt(StoreKeys::kMusic, StoreKeys::kSwitchOff);
  game().app().Log("Off");
  SetActive(musicOffB, false);
  SetActive(musicOnB, true);
}

// The buttons change at once; the audio source follows on the next OnFrame, when ShowSoundSwitch
// reads the stored value.
void MainMenus::SoundOn() {
  game().prefs().SetInt(StoreKeys::kSound, StoreKeys::kSwitchOn);
  SetActive(mute, true);
  SetActive(unMute, false);
  SetActive(soundOn, false);
  SetActive(soundOff, true);
}

void MainMenus::SoundOff() {
  game().prefs().SetInt(StoreKeys::kSound, StoreKeys::kSwitchOff);
  SetActive(mute, false);
  SetActive(unMute, true);
  SetActive(soundOn, true);
  SetActive(soundOff, false);
}

void MainMenus::ShowSteering() {
  // A missing value reads as off, and a value other than kSwitchOn also counts as off, so steering
  // falls back to dragging.
  bool tilt = game().prefs().GetInt(StoreKeys::kTilt, StoreKeys::kSwitchOff) == StoreKeys::kSwitchOn;
  SetActive(steerDrag, !tilt);
  SetActive(steerTilt, tilt);
}

void MainMenus::SteerByTilt() {
  // The store must be written first, since ShowSteering takes the state from it rather than from
  // an argument.
  game().prefs().SetInt(StoreKeys::kTilt, StoreKeys::kSwitchOn);
  ShowSteering();
}

void MainMenus::SteerByDrag() {
  game().prefs().SetInt(StoreKeys::kTilt, StoreKeys::kSwitchOff);
  ShowSteering();
}

}  // namespace rollmaze
