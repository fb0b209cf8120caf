/*
 * Records each requested sound and marks it stopped on demand.
 */
#include "platform/AudioOutput.h"

namespace rollmaze {

int SilentAudio::Play(const SoundRef& clip, bool loop, float) {
  if (clip.empty()) return 0;
  // Voices are index + 1, which keeps 0 free for "nothing plays".
  int voice = static_cast<int>(played.size()) + 1;
  played.push_back({clip.name, loop, voice});
  return voice;
}

void SilentAudio::Stop(int voice) {
  if (voice >= 1 && voice <= static_cast<int>(played.size())) played[voice - 1].stopped = true;
}

}  // namespace rollmaze
