#include "platform/openal/SoundDecode.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace ug {
namespace {

// Reads a sound file from memory through libsndfile's virtual I/O.
struct TMemoryFile {
  std::string_view Bytes;
  sf_count_t At = 0;

  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(static_cast<TMemoryFile*>(self)->Bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    auto* f = static_cast<TMemoryFile*>(self);
    const sf_count_t size = static_cast<sf_count_t>(f->Bytes.size());
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->At + offset : size + offset;
    f->At = to < 0 ? 0 : to > size ? size : to;
    return f->At;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* self) {
    auto* f = static_cast<TMemoryFile*>(self);
    const sf_count_t left = static_cast<sf_count_t>(f->Bytes.size()) - f->At;
    const sf_count_t n = count < left ? count : left;
    std::memcpy(out, f->Bytes.data() + f->At, static_cast<size_t>(n));
    f->At += n;
    return n;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* self) { return static_cast<TMemoryFile*>(self)->At; }
};

std::uint32_t U32At(std::string_view bytes, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

void AppendU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

bool IsWav(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

// A chunk's four-letter name: printable characters, as every tool writes them.
bool ChunkName(std::string_view bytes, size_t at) {
  for (size_t i = at; i < at + 4; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7e) return false;
  }
  return true;
}

// libsndfile 1.2 never returns from opening some WAV files whose LIST or INFO chunks are
// damaged (sizes past the end, names that are not letters, chunks it walks differently from
// what their sizes say), and there is no stopping it once it has started. The game plays
// only the format and the samples, so a WAV reaches libsndfile rebuilt from its "fmt ",
// "fact" and "data" chunks alone: a file with no other chunks to get lost in.
// The walk here always moves on, as libsndfile's does: a name that is not four letters is
// searched past a byte at a time; a data chunk longer than the file is cut short.
// nullopt when it has no format or no samples.
std::optional<std::string> PlainWav(std::string_view bytes) {
  std::optional<std::string_view> format, fact, data;
  for (size_t at = 12; bytes.size() - at >= 8 && !(format && data);) {
    if (!ChunkName(bytes, at)) {
      ++at;
      continue;
    }
    const std::string_view name = bytes.substr(at, 4);
    const std::uint64_t size = U32At(bytes, at + 4);
    const std::string_view body = bytes.substr(at + 8, static_cast<size_t>(std::min<std::uint64_t>(size, bytes.size() - at - 8)));
    if (name == "fmt " && !format) format = body;
    if (name == "fact" && !fact && body.size() >= 4) fact = body;  // libsndfile reads 4 bytes whatever it says
    if (name == "data" && !data) data = body;
    const std::uint64_t next = at + 8 + size + (size & 1);
    if (next > bytes.size()) break;
    at = static_cast<size_t>(next);
  }
  if (!format || !data || format->size() < 16) return std::nullopt;
  std::string wav = "RIFF....WAVE";  // the size is filled in below
  const auto chunk = [&](std::string_view name, std::string_view body) {
    wav += name;
    AppendU32(wav, static_cast<std::uint32_t>(body.size()));
    wav += body;
    if (body.size() & 1) wav.push_back('\0');
  };
  chunk("fmt ", *format);
  if (fact) chunk("fact", *fact);
  chunk("data", *data);
  std::string size;
  AppendU32(size, static_cast<std::uint32_t>(wav.size() - 8));
  return wav.replace(4, 4, size);
}

}  // namespace

std::optional<TPcm> DecodeSound(std::string_view bytes) {
  std::optional<std::string> plain;
  if (IsWav(bytes) && !(plain = PlainWav(bytes))) return std::nullopt;
  TMemoryFile file{plain ? std::string_view(*plain) : bytes};
  SF_VIRTUAL_IO io{&TMemoryFile::Length, &TMemoryFile::Seek, &TMemoryFile::Read, &TMemoryFile::Write,
                   &TMemoryFile::Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (sf == nullptr) return std::nullopt;
  TPcm pcm;
  pcm.Channels = info.channels;
  pcm.Rate = info.samplerate;
  // A frame count from a damaged header is not trusted: read in blocks until the end.
  const bool sane = info.channels >= 1 && info.channels <= 2 && info.samplerate > 0;
  if (sane) {
    std::vector<short> block(static_cast<size_t>(4096 * info.channels));
    sf_count_t got;
    while ((got = sf_readf_short(sf, block.data(), 4096)) > 0) {
      pcm.Samples.insert(pcm.Samples.end(), block.begin(), block.begin() + got * info.channels);
      if (pcm.Samples.size() > (64u << 20)) break;  // ten minutes of stereo is far less
    }
  }
  sf_close(sf);
  if (!sane || pcm.Samples.empty()) return std::nullopt;
  return pcm;
}

}  // namespace ug
