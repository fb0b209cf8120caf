#pragma once
// AudioOutput: where audio sources send their sounds. The window backend plays them through the
// sound device; headless runs and tests use SilentAudio.

#include <string>
#include <vector>

#include "platform/AssetRef.h"

namespace rollmaze {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts a sound and returns its voice (>0), or 0 when nothing plays (empty or unknown clip).
  virtual int Play(const SoundRef& clip, bool loop, float volume) = 0;
  // Stops a voice; unknown or finished voices are ignored.
  virtual void Stop(int voice) = 0;
  // While muted the music (the looping sound) is silent but keeps playing, also a music started
  // meanwhile; one-shot sounds are untouched.
  virtual void MuteMusic(bool muted) = 0;
};

// Plays nothing but remembers what was asked, for tests and headless runs.
class SilentAudio : public AudioOutput {
 public:
  int Play(const SoundRef& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void MuteMusic(bool muted) override { musicMuted = muted; }

  struct Played {
    std::string clip;
    bool loop;
    int voice;
    bool stopped = false;
  };
  std::vector<Played> played;
  bool musicMuted = false;
};

}  // namespace rollmaze
