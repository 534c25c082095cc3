#pragma once
// Sound files decoded from memory by libsndfile (WAV, Ogg Vorbis, FLAC, MP3), without an
// audio device: the OpenAL backend plays what this gives, a fuzz target feeds it files.
#include <optional>
#include <string_view>
#include <vector>

namespace ug {

struct TPcm {
  std::vector<short> Samples;  // 16-bit, interleaved: frames x Channels
  int Channels = 0;            // 1 or 2
  int Rate = 0;                // frames a second
};

// The whole sound at once: sounds are short, and tracks a few minutes at most. nullopt for
// a file libsndfile cannot read, with more than two channels, no rate or no frames.
std::optional<TPcm> DecodeSound(std::string_view bytes);

}  // namespace ug
