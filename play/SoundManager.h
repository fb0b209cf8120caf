#pragma once
// SoundManager: the play scene's coin sound, and the object above which picked-up coins fly off.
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
  Handle<AudioSource> Audio;  // the own object's audio source, taken at creation

  // Registers this instance unless a live one is registered already; takes the audio source.
  void OnCreate() override;
  // Plays the coin sound once over whatever plays. Silent without an audio source or a clip.
  void CoinSound();
};

}  // namespace rollmaze
