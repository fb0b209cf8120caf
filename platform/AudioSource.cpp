#include "platform/AudioSource.h"

#include "platform/Game.h"
#include "platform/Registry.h"

namespace rollmaze {

void AudioSource::Describe(Binder<AudioSource>& b) {
  b.Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume);
}

void AudioSource::OnStateChanged() {
  if (!isActiveAndEnabled()) return Stop();
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  Stop();
  voice_ = game().audio().Play(clip, loop, volume);
}

void AudioSource::PlayOneShot(const SoundRef& sound) {
  if (isActiveAndEnabled()) game().audio().Play(sound, false, volume);
}

void AudioSource::Stop() {
  if (voice_ != 0) game().audio().Stop(voice_);
  voice_ = 0;
}

}  // namespace rollmaze
