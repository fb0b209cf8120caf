/*
 * Plays a component's clip through the game's audio output and keeps the returned voice, so that a
 * restart, a state change or destruction can stop it.
 */
#include "platform/AudioSource.h"

#include <cmath>

#include "platform/Game.h"
#include "platform/Math.h"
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

void AudioSource::PlayOneShot(const SoundRef& sound, float volumeScale) {
  float scale = std::isfinite(volumeScale) ? Clamp01(volumeScale) : 0;
  // The voice is not kept, so Stop() does not reach a one-shot.
  if (isActiveAndEnabled()) game().audio().Play(sound, false, volume * scale);
}

void AudioSource::Stop() {
  if (voice_ != 0) game().audio().Stop(voice_);
  // Clearing the voice makes a second Stop() do nothing.
  voice_ = 0;
}

}  // namespace rollmaze
