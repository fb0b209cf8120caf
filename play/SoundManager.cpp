#include "play/SoundManager.h"

#include "platform/AudioSource.h"
#include "platform/Registry.h"

namespace rollmaze {

Handle<SoundManager> SoundManager::s_instance;

void SoundManager::Describe(Binder<SoundManager>& b) {
  b.Field("cointTarget", &SoundManager::cointTarget).Field("coin", &SoundManager::coin);
}

void SoundManager::OnCreate() {
  if (!s_instance.exists()) s_instance = Handle<SoundManager>(this);
  Audio = Handle<AudioSource>(GetComponent<AudioSource>());
}

void SoundManager::CoinSound() {
  if (AudioSource* source = Audio.get(); source && !coin.empty()) source->PlayOneShot(coin);
}

}  // namespace rollmaze
