/*
 * Plays positioned samples and one music track; until Start succeeds nothing plays, and samples
 * loaded before then stay silent for good.
 */
#pragma once
// Sound through OpenAL Soft, with samples and music decoded by libsndfile (WAV, Ogg
// Vorbis, FLAC, MP3).
#include <memory>

#include "platform/Audio.h"

namespace ug {

class OpenAlAudio final : public IAudio {
 public:
  OpenAlAudio();
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  bool Start() override;
  // When all 32 sources are playing, the first is cut off and reused. Source 3 hands out 3, then
  // 35, then 67, so older handles stop matching.
  int PlaySample(int sample, float volume, glm::vec3 position) override;
  bool VoicePlaying(int voice) override;
  void StopVoice(int voice) override;
  void MoveVoice(int voice, glm::vec3 position) override;
  void MoveListener(glm::vec3 position) override;
  int LoadSample(std::string_view bytes) override;
  // The current track is freed before decoding, so undecodable bytes return false and leave
  // silence.
  bool PlayMusic(std::string_view bytes, bool loop) override;
  bool PlayMusicFile(const std::string& path, bool loop) override;
  void FreeMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMusicVolume(int volume) override;
  double MusicPosition() override;
  double MusicLength() override;

 private:
  struct TState;
  std::unique_ptr<TState> S;
};

}  // namespace ug
