#include "platform/openal/SoundDecode.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

// A chunk's four-letter name: printable characters, as every tool writes them.
bool ChunkName(std::string_view bytes, size_t at) {
  for (size_t i = at; i < at + 4; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7e) return false;
  }
  return true;
}

// Whether the sub-chunks of a LIST chunk (body at..end) each fit inside it and are named.
bool ListFits(std::string_view bytes, size_t at, size_t end) {
  if (end - at < 4 || !ChunkName(bytes, at)) return false;  // the list's own type
  for (at += 4; at < end;) {
    if (end - at < 8 || !ChunkName(bytes, at)) return false;
    const std::uint64_t size = U32At(bytes, at + 4);
    if (size > end - at - 8) return false;
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return true;
}

// libsndfile 1.2 never returns from opening a WAV whose LIST chunk, or a sub-chunk of it,
// claims more bytes than there are or has a name that is not four letters, so such a file
// is refused before it gets there.
// The chunks are walked as libsndfile walks them, so that every LIST it would reach is seen.
bool DamagedWavList(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
  for (size_t at = 12; bytes.size() - at >= 8;) {
    std::uint64_t size = U32At(bytes, at + 4);
    const size_t left = bytes.size() - at - 8;
    const std::string_view name = bytes.substr(at, 4);
    if (name == "LIST") {
      if (size < 4 || size > left || !ListFits(bytes, at + 8, at + 8 + static_cast<size_t>(size))) return true;
    } else if (!ChunkName(bytes, at)) {
      // A name that is not four letters: off a four-byte boundary libsndfile searches on a
      // byte at a time, on one it stops.
      if (size >= 0xffff0000u || at % 4 == 0) break;
      ++at;
      continue;
    } else if (size > left) {
      break;  // a data chunk longer than the file is only cut short
    } else if (name == "fact") {
      size = std::max<std::uint64_t>(size, 4);  // its frame count is read whatever the size says
    }
    at += 8 + static_cast<size_t>(size) + (size & 1);
    if (at > bytes.size()) break;
  }
  return false;
}

}  // namespace

std::optional<TPcm> DecodeSound(std::string_view bytes) {
  if (DamagedWavList(bytes)) return std::nullopt;
  TMemoryFile file{bytes};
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
