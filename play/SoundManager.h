#pragma once
// SoundManager: the play scene's short sounds (coin, fail, wall bump, countdown tick), and the
// object above which picked-up coins fly off.
// The live instance is SoundManager::s_instance; each new play scene's instance takes it over.

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace rollmaze {

template <class T>
class Binder;
class AudioSource;
class SceneObject;

class SoundManager : public Component {
 public:
  static void Describe(Binder<SoundManager>& b);

  // Reports gone once its scene has been unloaded, until the next play scene's instance registers.
  static Handle<SoundManager> s_instance;
  Handle<SceneObject> cointTarget;  // coins fly off the screen's top edge above this object
  SoundRef coin;
  SoundRef fail;  // an enemy's touch
  SoundRef bump;  // the ball stopped by a wall
  SoundRef tick;  // each second of the countdown's last ten
  Handle<AudioSource> Audio;  // the own object's audio source, taken at creation

  // Registers this instance unless a live one is registered already; takes the audio source.
  void OnCreate() override;
  // Each plays its sound once over whatever plays. Silent without an audio source or a clip; the
  // source follows the "sound" switch (the level screens set it).
  void CoinSound();
  void FailSound();
  // `loudness` 0..1 (limited to it) scales the source's volume.
  void BumpSound(float loudness);
  void TickSound();
  // Any other clip of the play scene (an obstacle's), once, through the same switched source.
  void EffectSound(const SoundRef& sound);

 private:
  void Play(const SoundRef& sound, float loudness);
};

}  // namespace rollmaze
