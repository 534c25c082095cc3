// Sound effects and music tracks made by synthesis and written with libsndfile.
#include <cstring>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Forge.h"

namespace forge {
namespace {

constexpr float kPi = 3.14159265358979f;
// Effect and Tune turn seconds into sample counts with this rate and Encode puts it in the file
// header, so pitch and length are right only while all three share it.
constexpr int kRate = 22050;

// libsndfile writes through these callbacks into a string.
struct TMemFile {
  // Grows as the encoder writes; Encode returns it as the finished file.
  std::string Bytes;
  // The one position shared by reads, writes and seeks, in bytes from the start.
  sf_count_t At = 0;
};
sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<TMemFile*>(user)->Bytes.size()); }
// The position isn't clamped to the size: a seek past the end is kept, and a later MemWrite fills
// the gap with zero bytes. An unknown whence leaves it where it was.
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<TMemFile*>(user);
  if (whence == SEEK_SET) f->At = offset;
  if (whence == SEEK_CUR) f->At += offset;
  if (whence == SEEK_END) f->At = static_cast<sf_count_t>(f->Bytes.size()) + offset;
  return f->At;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<TMemFile*>(user);
  // Cuts the request to what is left: with 100 bytes, At 90 and count 20 this gives 10. Past the
  // end the difference is negative, and the outer max turns it into 0.
  const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, static_cast<sf_count_t>(f->Bytes.size()) - f->At));
  std::memcpy(ptr, f->Bytes.data() + f->At, static_cast<size_t>(n));
  f->At += n;
  return n;
}
sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<TMemFile*>(user);
  const auto end = static_cast<size_t>(f->At + count);
  // Grow only, never shrink: libsndfile seeks back to rewrite a WAV header once the length is
  // known, and that short write at the start must leave the samples after it in place.
  if (f->Bytes.size() < end) f->Bytes.resize(end);
  std::memcpy(f->Bytes.data() + f->At, ptr, static_cast<size_t>(count));
  f->At += count;
  return count;
}
sf_count_t MemTell(void* user) { return static_cast<TMemFile*>(user)->At; }

std::string Encode(const std::vector<float>& samples, int format) {
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  TMemFile file;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = format;
  SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  // With no handle yet, the null argument asks libsndfile for the error of the failed open.
  if (!sf) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
  sf_write_float(sf, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing writes the final header and the last buffered Ogg pages through the callbacks, so
  // Bytes is complete only after this call.
  sf_close(sf);
  return file.Bytes;
}

// How one effect sounds: a tone that slides, noise, a repeat and a length.
struct TRecipe {
  // From and To are in hertz; Noise is the share of noise against tone, from 0 for pure tone to 1
  // for noise alone.
  float Seconds, From, To, Noise;
  int Beats = 1;       // repeats inside the length (steps, arpeggios)
  float Square = 0;    // 0 sine .. 1 square
};

TRecipe RecipeOf(int n) {
  switch (n) {
    case 3: return {0.6f, 440, 1320, 0, 4, 0.3f};    // extra life
    case 4: return {0.45f, 660, 1320, 0, 3, 0.2f};   // chest
    case 6: return {0.25f, 300, 700, 0.05f};         // mushroom eaten
    case 11: return {1.2f, 500, 80, 0.1f, 1, 0.5f};  // the hero dies
    case 12: return {0.8f, 120, 40, 0.9f};           // explosion
    case 13: return {0.5f, 200, 60, 0.6f};           // stone lands
    case 15: case 19: case 24: return {0.35f, 300, 90, 0.5f};  // a monster crushed
    case 16: case 17: return {0.5f, 180, 220, 0.1f, 2, 0.6f};  // walker idles
    case 18: return {0.3f, 150, 70, 0.7f};           // walker strikes
    case 20: return {0.3f, 400, 900, 0.05f, 2};      // running mushroom caught
    case 21: case 22: return {0.4f, 600, 500, 0.2f, 4};  // patter of small feet
    case 26: return {0.7f, 160, 120, 0.3f, 1, 0.8f};  // door
    case 28: return {1.0f, 90, 120, 0.4f, 1, 0.3f};   // spring jet
    case 34: return {0.9f, 330, 990, 0, 3};           // exit opens
    case 35: case 37: return {0.8f, 90, 70, 0.3f, 6, 0.7f};  // gate machinery
    default: break;
  }
  // Numbers without a case get a recipe drawn from a seed that depends on n alone, so each keeps
  // its sound from run to run. Braces evaluate left to right, so reordering these draws changes
  // the sounds.
  TRandom rnd(static_cast<std::uint32_t>(n) * 7919u);
  const float base = 120 + 600 * rnd.Unit();
  return {0.2f + 0.4f * rnd.Unit(), base, base * (0.5f + rnd.Unit()), 0.5f * rnd.Unit(), 1 + static_cast<int>(rnd.Next() % 3),
          rnd.Unit()};
}

std::vector<float> Effect(int n) {
  const TRecipe r = RecipeOf(n);
  TRandom rnd(static_cast<std::uint32_t>(n) + 1000u);
  const int count = static_cast<int>(r.Seconds * kRate);
  std::vector<float> out(static_cast<size_t>(count));
  float phase = 0, low = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    // Position inside the current repeat, from 0 up to 1: with 4 beats, t = 0.3 gives 1.2 and so
    // 0.2.
    const float beat = std::fmod(t * static_cast<float>(r.Beats), 1.0f);
    // One beat slides smoothly; several hold a pitch each and step up or down. 440 to 1320 in 4
    // beats plays 440, 660, 880 and 1100, so To itself isn't reached.
    const float freq = r.From + (r.To - r.From) * (r.Beats > 1 ? std::floor(t * static_cast<float>(r.Beats)) / static_cast<float>(r.Beats) : t);
    // The phase is summed sample by sample because freq changes: computing it from the time and
    // the current freq would make the wave jump at each change.
    phase += 2 * kPi * freq / kRate;
    const float sine = std::sin(phase);
    // A square wave sounds louder than a sine of the same height, hence the 0.6.
    const float tone = sine * (1 - r.Square) + (sine >= 0 ? 1.0f : -1.0f) * r.Square * 0.6f;
    // Moves a fifth of the way to each new random value, which dulls the hiss; the 2.5 below makes
    // up for the level this loses.
    low += 0.2f * ((rnd.Unit() * 2 - 1) - low);
    // Each repeat rises over its first fortieth and then fades to nothing, so repeats join without
    // a click. A 0.15 s beat has a rise of about 4 ms.
    const float envelope = std::min(1.0f, beat * 40) * std::pow(1 - beat, 1.5f);
    out[static_cast<size_t>(i)] = 0.7f * envelope * (tone * (1 - r.Noise) + low * 2.5f * r.Noise);
  }
  return out;
}

// A short looping tune: a bass line, a melody from a pentatonic scale and a soft beat.
std::vector<float> Tune(int track) {
  TRandom rnd(static_cast<std::uint32_t>(track) * 104729u + 17u);
  const float bpm = 100 + 10 * static_cast<float>(track);
  const float beat = 60.0f / bpm;
  const int beats = 32;
  // Track 0 runs at 100 beats a minute: 0.6 s a beat, 19.2 s in all, about 423,360 samples.
  const int count = static_cast<int>(beat * beats * kRate);
  // Each track starts a semitone above the one before, wrapping after five, so tracks 5 and 6
  // share the roots of 0 and 1.
  const float root = 110.0f * std::pow(2.0f, static_cast<float>(track % 5) / 12.0f);
  const int scale[5] = {0, 2, 4, 7, 9};
  std::vector<int> melody(beats);
  int step = 0;
  for (int& note : melody) {
    // A random walk over ten notes, two octaves of the five-note scale; the clamp keeps both the
    // index and the octave below valid.
    step = std::clamp(step + static_cast<int>(rnd.Next() % 5) - 2, 0, 9);
    // Step 7 is the third note an octave up: 4 + 12 = 16 semitones above the root.
    note = scale[step % 5] + 12 * (step / 5);
  }
  std::vector<float> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / kRate;
    // Rounding in the division could give 32 for the last samples, one past the end of melody.
    const int b = std::min(beats - 1, static_cast<int>(time / beat));
    const float inBeat = time - static_cast<float>(b) * beat;
    const float mf = root * 2 * std::pow(2.0f, static_cast<float>(melody[static_cast<size_t>(b)]) / 12.0f);
    // The bass holds a note for four beats and walks the scale in order: beats 8 to 11 use
    // scale[2], 4 semitones up.
    const float bf = root / 2 * std::pow(2.0f, static_cast<float>(scale[(b / 4) % 5]) / 12.0f);
    const float m = std::sin(2 * kPi * mf * time) * std::exp(-3 * inBeat / beat) * 0.3f;
    const float bass = std::sin(2 * kPi * bf * time) * 0.25f;
    const float kick = (b % 2 == 0) ? std::sin(2 * kPi * 60 * inBeat) * std::exp(-25 * inBeat) * 0.4f : 0.0f;
    // The peaks add up to at most 0.3 + 0.25 + 0.4 = 0.95, so the mix stays below full scale
    // without a limiter.
    out[static_cast<size_t>(i)] = m + bass + kick;
  }
  return out;
}

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, starting at 0.
std::uint32_t OggCrc(const unsigned char* data, size_t size) {
  std::uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<std::uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// The encoder gives each stream a random serial number: a fixed one (and each page's
// checksum made again) keeps the content the same bytes on every build.
std::string FixedSerial(std::string ogg) {
  size_t at = 0;
  // Walks page by page and stops at the first place that isn't a whole page, leaving the bytes
  // from there on as they were.
  while (at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0) {
    auto* page = reinterpret_cast<unsigned char*>(ogg.data() + at);
    const size_t segments = page[26];
    if (at + 27 + segments > ogg.size()) break;
    size_t body = 0;
    // The table after the 27 fixed bytes holds the segment sizes: sizes 255, 255 and 10 make a
    // body of 520 and a page of 27 + 3 + 520 = 550 bytes.
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    const size_t length = 27 + segments + body;
    if (at + length > ogg.size()) break;
    const std::uint32_t serial = 0x55475241;  // "UGRA"
    std::memcpy(page + 14, &serial, 4);
    // The checksum covers the whole page with its own field as zero, so the serial goes in first,
    // then the zeros, then the sum.
    std::memset(page + 22, 0, 4);
    const std::uint32_t crc = OggCrc(page, length);
    // Stored low byte first, whatever the byte order of the machine.
    page[22] = static_cast<unsigned char>(crc);
    page[23] = static_cast<unsigned char>(crc >> 8);
    page[24] = static_cast<unsigned char>(crc >> 16);
    page[25] = static_cast<unsigned char>(crc >> 24);
    at += length;
  }
  return ogg;
}

}  // namespace

std::vector<TNamed> BuildSoundEntries() {
  std::vector<TNamed> out;
  std::string list;
  // Held apart so that sounds.list, complete only after the loop, can stand before the sounds it
  // names. The music goes the other way, with its list last.
  std::vector<TNamed> files;
  for (int n = 1; n <= 37; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "snd%02d.wav", n);
    list += std::string(name) + "\n";
    files.push_back({name, Encode(Effect(n), SF_FORMAT_WAV | SF_FORMAT_PCM_16)});
  }
  out.push_back({"sounds.list", list});
  out.insert(out.end(), files.begin(), files.end());
  std::string music;
  // Tracks: 0 the menu, 1 to 4 the levels, 5 death, 6 a finished pack.
  for (int t = 0; t < 7; ++t) {
    const std::string name = "music" + std::to_string(t) + ".ogg";
    music += name + "\n";
    out.push_back({name, FixedSerial(Encode(Tune(t), SF_FORMAT_OGG | SF_FORMAT_VORBIS))});
  }
  out.push_back({"music.list", music});
  return out;
}

}  // namespace forge
