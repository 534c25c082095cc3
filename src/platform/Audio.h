#pragma once
// Sound output: samples played by voices that follow scene objects, and one music stream.
// The real backend is OpenAL Soft; the silent one plays nothing but keeps every request, so
// tests can see which sounds the rules play.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace ug {

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Opens the output; false when there is none (the game then stays silent).
  virtual bool Start() = 0;
  // Starts sample (0-based, as loaded) at volume 0..1 at a scene position; returns a voice.
  // A voice names this one sound: once it has ended, the voice no longer plays, stops or
  // moves whatever sound is played next on the same channel.
  virtual int PlaySample(int sample, float volume, glm::vec3 position) = 0;
  virtual bool VoicePlaying(int voice) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual void MoveVoice(int voice, glm::vec3 position) = 0;
  virtual void MoveListener(glm::vec3 position) = 0;
  // Adds a sample (file bytes of a WAV, Ogg or MP3) to the library; returns its number.
  virtual int LoadSample(std::string_view bytes) = 0;

  // The one music stream: from memory (the bytes are copied) or from a file.
  virtual bool PlayMusic(std::string_view bytes, bool loop) = 0;
  virtual bool PlayMusicFile(const std::string& path, bool loop) = 0;
  virtual void FreeMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void SetMusicVolume(int volume) = 0;  // 0..100
  virtual double MusicPosition() = 0;            // seconds
  virtual double MusicLength() = 0;
};

// Plays nothing; remembers what it was asked.
class SilentAudio final : public IAudio {
 public:
  struct TPlayed {
    int Sample;
    float Volume;
    glm::vec3 Position;
  };

  bool Start() override { return Available; }
  int PlaySample(int sample, float volume, glm::vec3 position) override {
    Played.push_back({sample, volume, position});
    return static_cast<int>(Played.size()) - 1;
  }
  bool VoicePlaying(int) override { return false; }
  void StopVoice(int voice) override { Stopped.push_back(voice); }
  void MoveVoice(int voice, glm::vec3 position) override { Moved.push_back({voice, 1.0f, position}); }
  void MoveListener(glm::vec3) override {}
  int LoadSample(std::string_view) override { return Samples++; }
  bool PlayMusic(std::string_view bytes, bool loop) override {
    Music.push_back({"memory:" + std::to_string(bytes.size()), loop});
    Position = 0;
    return true;
  }
  bool PlayMusicFile(const std::string& path, bool loop) override {
    Music.push_back({path, loop});
    Position = 0;
    return true;
  }
  void FreeMusic() override { ++MusicFreed; }
  void PauseMusic() override { Paused = true; }
  void ResumeMusic() override { Paused = false; }
  void SetMusicVolume(int volume) override { MusicVolume = volume; }
  double MusicPosition() override { return Position; }
  double MusicLength() override { return Length; }

  bool Available = true;
  int Samples = 0;
  std::vector<TPlayed> Played;
  std::vector<int> Stopped;
  std::vector<TPlayed> Moved;  // Sample holds the voice
  struct TTrack {
    std::string Source;
    bool Loop;
  };
  std::vector<TTrack> Music;
  int MusicFreed = 0;
  bool Paused = false;
  int MusicVolume = -1;
  double Position = 0, Length = 1;  // a test moves Position to Length to end a track
};

}  // namespace ug
