/*
 * Plays the scene's clips through one audio source, which OnCreate takes from the component's own
 * object. The public sound methods differ just in clip and loudness and all end in Play, where a
 * missing source or an empty clip is dropped. Other components reach the live instance through
 * s_instance.
 */
#include "play/SoundManager.h"

#include "platform/AudioSource.h"
#include "platform/Registry.h"

namespace rollmaze {

Handle<SoundManager> SoundManager::s_instance;

void SoundManager::Describe(Binder<SoundManager>& b) {
  b.Field("cointTarget", &SoundManager::cointTarget)
      .Field("coin", &SoundManager::coin)
      .Field("fail", &SoundManager::fail)
      .Field("bump", &SoundManager::bump)
      .Field("tick", &SoundManager::tick);
}

void SoundManager::Play(const SoundRef& sound, float loudness) {
  if (AudioSource* source = Audio.get(); source && !sound.empty()) source->PlayOneShot(sound, loudness);
}

void SoundManager::OnCreate() {
  // The handle is replaced only when its instance is gone, so a second live instance does not
  // displace the first, though it still takes its own audio source below.
  if (!s_instance.exists()) s_instance = Handle<SoundManager>(this);
  Audio = Handle<AudioSource>(GetComponent<AudioSource>());
}

void SoundManager::CoinSound() { Play(coin, 1); }

void SoundManager::FailSound() { Play(fail, 1); }

void SoundManager::BumpSound(float loudness) { Play(bump, loudness); }

void SoundManager::TickSound() { Play(tick, 1); }

void SoundManager::EffectSound(const SoundRef& sound) { Play(sound, 1); }

}  // namespace rollmaze
