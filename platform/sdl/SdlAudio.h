#pragma once
// SdlAudio: the sound device through SDL2_mixer. One-shot sounds play on mixer channels; a looping
// sound is the music (one at a time: a new loop replaces the old one). Sounds are
// content/sounds/<name>.wav, music content/sounds/<name>.ogg (Ogg Vorbis), loaded on first use
// and kept.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace rollmaze {

class SdlAudio final : public AudioOutput {
 public:
  // Opens the default sound device. Returns nullptr and sets `whyNot` when there is none; the
  // caller then plays silently.
  static std::unique_ptr<SdlAudio> Open(std::filesystem::path soundsDir, std::string& whyNot);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Unknown or unreadable clips (reported on stderr once) play nothing and return 0. Volumes are
  // limited to 0..1; a non-finite volume is silent.
  int Play(const SoundRef& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void MuteMusic(bool muted) override;
  // While the window is in the background everything holds still.
  void Pause();
  void Resume();

 private:
  explicit SdlAudio(std::filesystem::path soundsDir) : dir_(std::move(soundsDir)) {}
  Mix_Chunk* Chunk(const std::string& name);
  Mix_Music* Music(const std::string& name);

  std::filesystem::path dir_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  std::vector<int> channelVoices_;
  int musicVoice_ = 0;
  int musicVolume_ = 0;  // the music's own volume, put back when unmuted
  bool musicMuted_ = false;
  int nextVoice_ = 1;
  bool opened_ = false;
};

}  // namespace rollmaze
