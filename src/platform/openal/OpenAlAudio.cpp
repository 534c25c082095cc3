#include "platform/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <limits>
#include <optional>
#include <vector>

#include "platform/Files.h"
#include "platform/openal/SoundDecode.h"

namespace ug {
namespace {

constexpr int MaxVoices = 32;
constexpr float RollOff = 0.1f;
constexpr float Doppler = 0.1f;
// Metres in a unit of the scene: a cell is a tenth of a metre to the ear, so sounds in
// view (the camera stands about ten cells away) are heard at their full volume and fade
// gently beyond.
constexpr float DistanceFactor = 0.1f;

ALfloat Metres(float units) { return units * DistanceFactor; }

ALint StateOf(ALuint source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

ALuint MakeBuffer(const TPcm& pcm) {
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, pcm.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.Samples.data(),
               static_cast<ALsizei>(pcm.Samples.size() * sizeof(short)), pcm.Rate);
  return buffer;
}

}  // namespace

struct OpenAlAudio::TState {
  ALCdevice* Device = nullptr;
  ALCcontext* Context = nullptr;
  std::vector<ALuint> Samples;
  std::vector<ALuint> Voices;
  // The voice handle each source plays now. A handle is the source's index plus
  // MaxVoices times how often the source was taken, so an ended sound's handle stays
  // stale after its source moves on to another sound.
  std::vector<int> Handles;

  // The source of a handle that still owns it, or 0.
  ALuint SourceOf(int voice) const {
    if (Context == nullptr || voice < 0) return 0;
    const auto slot = static_cast<size_t>(voice % MaxVoices);
    return slot < Handles.size() && Handles[slot] == voice ? Voices[slot] : 0;
  }
  ALuint MusicSource = 0;
  ALuint MusicBuffer = 0;
  double MusicSeconds = 0;
};

OpenAlAudio::OpenAlAudio() : S(std::make_unique<TState>()) {}

OpenAlAudio::~OpenAlAudio() {
  if (S->Context == nullptr) return;
  FreeMusic();
  if (!S->Voices.empty()) alDeleteSources(static_cast<ALsizei>(S->Voices.size()), S->Voices.data());
  if (S->MusicSource) alDeleteSources(1, &S->MusicSource);
  if (!S->Samples.empty()) alDeleteBuffers(static_cast<ALsizei>(S->Samples.size()), S->Samples.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(S->Context);
  alcCloseDevice(S->Device);
}

bool OpenAlAudio::Start() {
  if (S->Context) return true;
  S->Device = alcOpenDevice(nullptr);
  if (S->Device == nullptr) return false;
  S->Context = alcCreateContext(S->Device, nullptr);
  if (S->Context == nullptr || !alcMakeContextCurrent(S->Context)) {
    if (S->Context) alcDestroyContext(S->Context);
    alcCloseDevice(S->Device);
    S->Context = nullptr;
    S->Device = nullptr;
    return false;
  }
  alDopplerFactor(Doppler);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alGenSources(1, &S->MusicSource);
  alSourcei(S->MusicSource, AL_SOURCE_RELATIVE, AL_TRUE);  // music is not in the scene
  return true;
}

int OpenAlAudio::LoadSample(std::string_view bytes) {
  ALuint buffer = 0;
  if (S->Context) {
    if (auto pcm = DecodeSound(bytes)) buffer = MakeBuffer(*pcm);
  }
  S->Samples.push_back(buffer);  // 0 is a sample that cannot be played
  return static_cast<int>(S->Samples.size()) - 1;
}

int OpenAlAudio::PlaySample(int sample, float volume, glm::vec3 position) {
  if (!S->Context || sample < 0 || sample >= static_cast<int>(S->Samples.size()) || S->Samples[static_cast<size_t>(sample)] == 0) {
    return -1;
  }
  // A free source, or a new one up to the limit, or else the first.
  size_t slot = S->Voices.size();
  for (size_t i = 0; i < S->Voices.size() && slot == S->Voices.size(); ++i) {
    if (StateOf(S->Voices[i]) != AL_PLAYING) slot = i;
  }
  if (slot == S->Voices.size()) {
    if (static_cast<int>(S->Voices.size()) < MaxVoices) {
      ALuint source = 0;
      alGenSources(1, &source);
      S->Voices.push_back(source);
      S->Handles.push_back(static_cast<int>(slot) - MaxVoices);
    } else {
      slot = 0;
    }
  }
  int& handle = S->Handles[slot];
  handle = handle > std::numeric_limits<int>::max() - MaxVoices ? static_cast<int>(slot) : handle + MaxVoices;
  const ALuint source = S->Voices[slot];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(S->Samples[static_cast<size_t>(sample)]));
  alSourcef(source, AL_GAIN, volume);
  alSourcef(source, AL_ROLLOFF_FACTOR, RollOff);
  alSource3f(source, AL_POSITION, Metres(position.x), Metres(position.y), Metres(position.z));
  alSourcePlay(source);
  return handle;
}

bool OpenAlAudio::VoicePlaying(int voice) {
  const ALuint source = S->SourceOf(voice);
  return source != 0 && StateOf(source) == AL_PLAYING;
}

void OpenAlAudio::StopVoice(int voice) {
  if (const ALuint source = S->SourceOf(voice)) alSourceStop(source);
}

void OpenAlAudio::MoveVoice(int voice, glm::vec3 p) {
  if (const ALuint source = S->SourceOf(voice)) alSource3f(source, AL_POSITION, Metres(p.x), Metres(p.y), Metres(p.z));
}

void OpenAlAudio::MoveListener(glm::vec3 p) {
  if (S->Context) alListener3f(AL_POSITION, Metres(p.x), Metres(p.y), Metres(p.z));
}

bool OpenAlAudio::PlayMusic(std::string_view bytes, bool loop) {
  if (!S->Context) return false;
  FreeMusic();
  auto pcm = DecodeSound(bytes);
  if (!pcm) return false;
  S->MusicBuffer = MakeBuffer(*pcm);
  S->MusicSeconds = static_cast<double>(pcm->Samples.size()) / pcm->Channels / pcm->Rate;
  alSourcei(S->MusicSource, AL_BUFFER, static_cast<ALint>(S->MusicBuffer));
  alSourcei(S->MusicSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(S->MusicSource);
  return true;
}

bool OpenAlAudio::PlayMusicFile(const std::string& path, bool loop) {
  auto bytes = ReadWholeFile(path, 256u << 20);
  return bytes && PlayMusic(*bytes, loop);
}

void OpenAlAudio::FreeMusic() {
  if (!S->Context) return;
  alSourceStop(S->MusicSource);
  alSourcei(S->MusicSource, AL_BUFFER, 0);
  if (S->MusicBuffer) alDeleteBuffers(1, &S->MusicBuffer);
  S->MusicBuffer = 0;
  S->MusicSeconds = 0;
}

void OpenAlAudio::PauseMusic() {
  if (S->Context) alSourcePause(S->MusicSource);
}

void OpenAlAudio::ResumeMusic() {
  if (!S->Context || S->MusicBuffer == 0) return;
  if (StateOf(S->MusicSource) == AL_PAUSED) alSourcePlay(S->MusicSource);
}

void OpenAlAudio::SetMusicVolume(int volume) {
  if (S->Context) alSourcef(S->MusicSource, AL_GAIN, static_cast<float>(volume) / 100.0f);
}

double OpenAlAudio::MusicPosition() {
  if (!S->Context || S->MusicBuffer == 0) return 0;
  if (StateOf(S->MusicSource) == AL_STOPPED) return S->MusicSeconds;  // played to its end
  ALfloat seconds = 0;
  alGetSourcef(S->MusicSource, AL_SEC_OFFSET, &seconds);
  return seconds;
}

double OpenAlAudio::MusicLength() { return S->MusicSeconds; }

}  // namespace ug
