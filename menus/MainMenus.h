#pragma once
// MainMenus: the front screen. Moves the menu buttons in, dispatches the menu buttons by the
// pressed object's exact name (play, rate, more games, settings, exit with its confirmation) and
// owns the sound, music and steering switches, which every other screen reads from the store.
//
// The audio switches keep what the player chose (never stored: on); each creation sets
// "RatePanel" to 1. References that are missing from the scene are skipped. The back key
// reaches the menu through the buttons the scene marks for it (Exit, the exit panel's No, the
// settings panel's Back).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class SceneObject;
class UiAnimator;

class MainMenus : public Component {
 public:
  static void Describe(Binder<MainMenus>& b);

  Handle<SceneObject> ePanel;  // exit confirmation ("Yes", "No")
  Handle<SceneObject> mainPanel;  // the menu buttons
  Handle<SceneObject> settingPanel;  // audio switches and "Back"
  Handle<SceneObject> audio;  // its audio source follows the sound switch
  Handle<SceneObject> unMute;  // shown while sound is off
  Handle<SceneObject> mute;  // shown while sound is on
  Handle<SceneObject> soundOn;  // shown while sound is off
  Handle<SceneObject> soundOff;  // shown while sound is on
  Handle<SceneObject> musicOnB;  // shown after music was switched off here
  Handle<SceneObject> musicOffB;  // shown after music was switched on here
  Handle<SceneObject> steerDrag;  // shown while the finger steers
  Handle<SceneObject> steerTilt;  // shown while the device's tilt steers
  Handle<UiAnimator> settingP;  // the settings panel's animated content
  Handle<UiAnimator> exit;  // the exit panel's animated content
  Handle<UiAnimator> settingButton;
  Handle<UiAnimator> exitButton;
  Handle<UiAnimator> rateButton;
  Handle<UiAnimator> muteButton;
  Handle<UiAnimator> logo;
  Handle<UiAnimator> playButton;

  // Turns automatic UI animations off (when enabled) and writes "RatePanel" 1.
  void OnCreate() override;
  // Hides the exit and settings panels, moves the six main elements in, shows the sound, music and
  // steering switches as stored.
  void OnBegin() override;
  // Shows the sound switch.
  void OnFrame() override;

  // Acts on the pressed button's exact name: "Play", "Rate", "MoreGames", "Yes", "No", "Exit",
  // "Setting", "Back". An empty or unknown name does nothing.
  void _OnSelect(SceneObject& obj);
  void musicOn();
  void musicOff();
  void SoundOn();
  void SoundOff();
  // The steering switch, kept in the store ("tilt").
  void SteerByTilt();
  void SteerByDrag();

 private:
  enum Action : int32_t { kPlay, kRate, kMoreGames, kYes, kNo, kExit, kSetting, kBack };

  void Act(int32_t action);
  void ShowSoundSwitch();
  void ShowSteering();

  // Button names to actions, built on the first _OnSelect and kept for the life of the process.
  static inline std::unique_ptr<std::unordered_map<std::string, int32_t>> actions_;
};

}  // namespace rollmaze
