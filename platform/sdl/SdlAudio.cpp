/*
 * Plays one-shot sounds and one looping track through SDL2_mixer. Open starts the device and sets
 * opened_, without which the destructor shuts nothing down. Play fetches a clip by name through
 * LoadOnce, starts it and records a number from one shared counter, per channel or as the music
 * voice; Stop looks that number up again. A voice of 0 means that nothing was started.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/BoundedFile.h"
#include "platform/ContentLimits.h"

namespace rollmaze {
namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Non-finite values leave first, because clamp
// passes NaN through and lround has no defined result for it.
int MixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool PlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
         name != "..";
}

// The sound `name` of `dir` (its file: name + extension), loaded by `load` the first time it is
// asked for; nullptr, said once on standard error, when it cannot be.
template <typename Sound, typename Load>
Sound* LoadOnce(std::map<std::string, Sound*>& loaded, const std::filesystem::path& dir, const std::string& name,
                const char* extension, const char* what, Load load) {
  auto [it, added] = loaded.try_emplace(name, nullptr);
  // A failed name keeps its null entry, so later calls find it and neither touch the disk nor
  // print again.
  if (added && PlainFileName(name)) {
    const std::filesystem::path file = dir / (name + extension);
    if (const std::string problem = CheckRegularFile(file, ContentLimits::kSoundFileBytes); !problem.empty())
      std::cerr << what << " '" << name << "': " << file.string() << ": " << problem << "\n";
    else if (!(it->second = load(file.string().c_str())))
      std::cerr << what << " '" << name << "': " << Mix_GetError() << "\n";
  }
  return it->second;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::filesystem::path soundsDir, std::string& whyNot) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio(std::move(soundsDir)));
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    whyNot = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  audio->opened_ = true;
  // Sized by the channel count the mixer granted, since channel numbers index this list; 0 marks a
  // channel without a voice.
  audio->channelVoices_.assign(size_t(Mix_AllocateChannels(kChannels)), 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (!opened_) return;
  // Playback stops before the clips are freed, and they are freed before the mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [name, music] : music_)
    if (music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name) {
  return LoadOnce(chunks_, dir_, name, ".wav", "sound", [](const char* file) { return Mix_LoadWAV(file); });
}

Mix_Music* SdlAudio::Music(const std::string& name) {
  return LoadOnce(music_, dir_, name, ".ogg", "music", Mix_LoadMUS);
}

int SdlAudio::Play(const SoundRef& clip, bool loop, float volume) {
  if (clip.empty()) return 0;
  if (loop) {
    Mix_Music* music = Music(clip.name);
    if (!music) return 0;
    musicVolume_ = MixVolume(volume);
    // While muted the wanted volume is only remembered, for MuteMusic(false) to apply.
    Mix_VolumeMusic(musicMuted_ ? 0 : musicVolume_);
    if (Mix_PlayMusic(music, -1) != 0) return 0;
    return musicVoice_ = nextVoice_++;
  }
  Mix_Chunk* chunk = Chunk(clip.name);
  if (!chunk) return 0;
  // -1 asks for any free channel; when all are busy the call returns -1 and the sound is dropped.
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 || size_t(channel) >= channelVoices_.size()) return 0;
  // Set for each sound, because a channel keeps the volume of the one before.
  Mix_Volume(channel, MixVolume(volume));
  return channelVoices_[size_t(channel)] = nextVoice_++;
}

void SdlAudio::Stop(int voice) {
  if (voice <= 0) return;
  if (voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  for (size_t channel = 0; channel < channelVoices_.size(); ++channel) {
    if (channelVoices_[channel] != voice) continue;
    // A finished sound's number stays here until its channel is reused, so the channel may already
    // be silent.
    if (Mix_Playing(int(channel))) Mix_HaltChannel(int(channel));
    channelVoices_[channel] = 0;
  }
}

void SdlAudio::MuteMusic(bool muted) {
  musicMuted_ = muted;
  if (opened_) Mix_VolumeMusic(muted ? 0 : musicVolume_);
}

void SdlAudio::Pause() {
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::Resume() {
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace rollmaze
