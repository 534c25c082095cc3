// The OpenAL Soft backend on its null output device, whose sources advance in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/openal/OpenAlAudio.h"
#include "platform/openal/SoundDecode.h"

namespace ug {
namespace {

// A mono 16-bit WAV of a tone.
std::string ToneWav(double seconds, int rate = 8000) {
  const int frames = static_cast<int>(seconds * rate);
  std::string data;
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159 * 440 / rate));
    data.append(reinterpret_cast<const char*>(&v), 2);
  }
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
         u32(static_cast<std::uint32_t>(rate)) + u32(static_cast<std::uint32_t>(rate * 2)) + u16(2) + u16(16) +
         "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
}

// Decoding needs no device. libsndfile loops without end on some damaged LIST and INFO
// chunks, so a WAV reaches it rebuilt from its format and samples alone: such a file still
// plays when it has both, and is refused when it has not.
TEST(OpenAl, DecodesWithoutADeviceAndKeepsDamagedChunksFromTheDecoder) {
  const auto tone = DecodeSound(ToneWav(0.1));
  ASSERT_TRUE(tone);
  EXPECT_EQ((std::vector<int>{tone->Channels, tone->Rate, static_cast<int>(tone->Samples.size())}),
            (std::vector<int>{1, 8000, 800}));

  // Before the samples (found by the fuzzer: each of these alone hangs libsndfile): a sound
  // list, a list whose type is not four letters, a list behind a "fact" chunk that says 0
  // bytes (libsndfile reads its 4 anyway), an odd number of junk bytes.
  const std::string before[] = {std::string("LIST\x12\0\0\0INFOICMT\x05\0\0\0notes\0", 26),
                                std::string("LIST\x12\0\0\0INF\xf0\xf7\xff\xff\xff\x05\0\0\0noW'\0\0", 26),
                                std::string("fact\0\0\0\0\0\0\0\0LIST\x12\0\0\0INF\xf0\xf7\xff\xff\xff\x05\0\0\0noW'\0\0", 38),
                                std::string("\x01\x02\x03", 3)};
  for (const std::string& chunk : before) {
    std::string listed = ToneWav(0.1);
    listed.insert(36, chunk);
    const std::uint32_t riff = static_cast<std::uint32_t>(listed.size() - 8);
    listed.replace(4, 4, reinterpret_cast<const char*>(&riff), 4);
    const auto decoded = DecodeSound(listed);
    ASSERT_TRUE(decoded) << testing::PrintToString(chunk);
    EXPECT_EQ(decoded->Samples, tone->Samples);
  }

  const std::string refused[] = {
      std::string("RIFF\x34\x02\0\0WAVELIST\xff\0\0\xff\xff\xff\x01\x7a\xf8\xff\xff\xff", 28),
      std::string("RIFF^\x03\0\0WAVELIST\x12\0\0\0INF\xf0\xf7\xff\xff\xff\x05\0\0\0noW'\0\0", 38),
      std::string("RIFF^\x03\0\0WAVEINFOI\0WIbT\0\0\xff\xff\xff\xff\xff\xff\xff\xff", 32),
      ToneWav(0.1).substr(0, 36)};  // a format and no samples
  for (const std::string& file : refused) EXPECT_FALSE(DecodeSound(file));
}

TEST(OpenAl, PlaysSamplesAndMusicOnTheNullDevice) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  OpenAlAudio audio;
  if (!audio.Start()) GTEST_SKIP() << "OpenAL Soft cannot open its null device here";
  const int sample = audio.LoadSample(ToneWav(1.0));
  const int broken = audio.LoadSample("not a sound");
  const int voice = audio.PlaySample(sample, 0.5f, {1, 2, 3});
  EXPECT_GE(voice, 0);
  EXPECT_TRUE(audio.VoicePlaying(voice));
  EXPECT_EQ(audio.PlaySample(broken, 1.0f, {}), -1);
  audio.StopVoice(voice);
  EXPECT_FALSE(audio.VoicePlaying(voice));

  ASSERT_TRUE(audio.PlayMusic(ToneWav(2.0), true));
  EXPECT_NEAR(audio.MusicLength(), 2.0, 1e-3);
  audio.SetMusicVolume(50);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_GT(audio.MusicPosition(), 0.05);
  audio.PauseMusic();
  const double paused = audio.MusicPosition();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), paused);
  EXPECT_FALSE(audio.PlayMusic("garbage", true));
}

// An object keeps the voices of its sounds long after they end, while their sources go on
// to play other sounds: an old voice must not reach the sound that now uses its source.
TEST(OpenAl, AnEndedVoiceDoesNotReachTheNextSoundOnItsSource) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  OpenAlAudio audio;
  if (!audio.Start()) GTEST_SKIP() << "OpenAL Soft cannot open its null device here";
  const int sample = audio.LoadSample(ToneWav(1.0));
  const int old = audio.PlaySample(sample, 1.0f, {});
  audio.StopVoice(old);
  const int next = audio.PlaySample(sample, 1.0f, {});  // the freed source is taken again
  EXPECT_NE(next, old);
  EXPECT_FALSE(audio.VoicePlaying(old));
  audio.StopVoice(old);
  EXPECT_TRUE(audio.VoicePlaying(next));
  audio.StopVoice(next);
  EXPECT_FALSE(audio.VoicePlaying(next));
}

}  // namespace
}  // namespace ug
