#pragma once
// AudioSource: a sound player on an object. While it is enabled on an active object it plays its
// clip (once, or looping) if playOnAwake is set; switching it off stops what it plays. PlayOneShot
// plays a clip once, only while the source is active and enabled (a switched-off source is silent).

#include "platform/AssetRef.h"
#include "platform/Component.h"

namespace rollmaze {

template <class T>
class Binder;

class AudioSource : public Component {
 public:
  static void Describe(Binder<AudioSource>& b);

  SoundRef clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1;

  // Plays `clip` now (restarting it). Nothing happens while inactive or disabled.
  void Play();
  // Plays another clip once over whatever plays, at `volumeScale` (limited to 0..1) times the
  // source's volume. Nothing happens while inactive or disabled.
  void PlayOneShot(const SoundRef& sound, float volumeScale = 1);
  void Stop();
  bool playing() const { return voice_ != 0; }

 protected:
  void OnStateChanged() override;
  void OnDestroy() override { Stop(); }

 private:
  int voice_ = 0;
};

}  // namespace rollmaze
