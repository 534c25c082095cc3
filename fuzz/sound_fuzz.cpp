// Sounds and music (WAV, Ogg Vorbis, FLAC, MP3) through the game's own decoding, without an
// audio device. A sound that decodes is one or two channels at a rate above 0, and its
// samples are whole frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/openal/SoundDecode.h"

// libsndfile 1.2 leaves the Vorbis state of many a damaged Ogg file behind when it refuses
// it, and the leak check after each such input costs a hundred times the decoding. All that can
// leak here is the library's (the game's part holds vectors and closes what it opens), so the
// target runs without leak checks unless ASAN_OPTIONS asks for them.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pcm = ug::DecodeSound(std::string_view(reinterpret_cast<const char*>(data), size));
  if (pcm && (pcm->Channels < 1 || pcm->Channels > 2 || pcm->Rate <= 0 || pcm->Samples.empty() ||
              pcm->Samples.size() % static_cast<std::size_t>(pcm->Channels) != 0)) {
    std::abort();
  }
  return 0;
}
