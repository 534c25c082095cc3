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

// Decoding needs no device. A LIST chunk claiming more bytes than the file has, or with a
// type that is not four letters, sends libsndfile into a loop without end, so such a file
// is refused first; a sound file with a
// sound LIST chunk still plays.
TEST(OpenAl, DecodesWithoutADeviceAndRefusesAListChunkPastTheEnd) {
  const auto tone = DecodeSound(ToneWav(0.1));
  ASSERT_TRUE(tone);
  EXPECT_EQ((std::vector<int>{tone->Channels, tone->Rate, static_cast<int>(tone->Samples.size())}),
            (std::vector<int>{1, 8000, 800}));

  std::string listed = ToneWav(0.1);
  const std::string info("LIST\x12\0\0\0INFOICMT\x05\0\0\0notes\0", 26);
  listed.insert(36, info);  // before the data chunk
  const std::uint32_t riff = static_cast<std::uint32_t>(listed.size() - 8);
  listed.replace(4, 4, reinterpret_cast<const char*>(&riff), 4);
  const auto withList = DecodeSound(listed);
  ASSERT_TRUE(withList);
  EXPECT_EQ(withList->Samples, tone->Samples);

  // Past the end, and a list whose type is not four letters (found by the fuzzer), also where
  // only libsndfile's way of walking the chunks reaches it.
  const std::string endless[] = {
      std::string("RIFF\x34\x02\0\0WAVELIST\xff\0\0\xff\xff\xff\x01\x7a\xf8\xff\xff\xff", 28),
      std::string("RIFF^\x03\0\0WAVELIST\x12\0\0\0INF\xf0\xf7\xff\xff\xff\x05\0\0\0noW'\0\0", 38),
      // The same list behind a "fact" chunk that says 0 bytes: libsndfile reads its 4 anyway.
      std::string("RIFF*\0\0\0WAVEfact\0\0\0\0\0\0\0\0LIST\x12\0\0\0INF\xf0\xf7\xff\xff\xff\x05\0\0\0noW'\0\0", 50)};
  for (const std::string& file : endless) EXPECT_FALSE(DecodeSound(file));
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
