/*
 * Keeps named byte streams and converts them to and from one checksummed file image. A loaded
 * stream stays packed, with its size and CRC, and is unpacked by Copy on request; an added one
 * holds plain bytes until SaveToMemory packs it. An empty Packed tells the two apart, which works
 * because zlib's output has a header and trailer even for no data. Loading checks the whole layout
 * and file checksum first, then unpacks each stream once as a trial, and only then fills the
 * collection.
 */
#include "platform/StreamCollection.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include <zlib.h>

#include "platform/Files.h"

namespace ug {
namespace {

// The explicit length takes in the closing zero byte, which a plain string literal conversion
// would drop.
constexpr std::string_view Magic{"UGSTRM1\0", 8};
// The smallest record a stream can have: sizes and CRC around an empty name.
constexpr std::uint64_t MinRecordBytes = 2 + 8 + 8 + 4;
// Deflate never unpacks more than 1032 bytes from one packed byte, so a raw size beyond
// that is a lie we can refuse before allocating for it.
constexpr std::uint64_t MaxInflateRatio = 1032;

std::uint32_t Crc32(std::string_view bytes) {
  // crc32 takes a uInt length: feed large inputs in pieces.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!bytes.empty()) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
    bytes.remove_prefix(n);
  }
  return static_cast<std::uint32_t>(crc);
}

// Lowest byte first: 0x0102 in 4 bytes is written as 02 01 00 00. Bits above the given width are
// dropped, so the value has to fit.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads the file front to back; every read checks that its bytes are there.
class TReader {
 public:
  // The bytes are not copied: they must outlive the reader and the views that Take hands out.
  explicit TReader(std::string_view bytes) : Bytes(bytes) {}

  std::size_t Left() const { return Bytes.size() - At; }
  std::size_t Offset() const { return At; }

  bool Le(int size, std::uint64_t& value) {
    if (Left() < static_cast<std::size_t>(size)) return false;
    value = 0;
    for (int i = 0; i < size; ++i) {
      // Going through unsigned char keeps bytes from 0x80 up from being sign-extended over the
      // higher bits.
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(Bytes[At + i])) << (8 * i);
    }
    At += static_cast<std::size_t>(size);
    return true;
  }

  bool Take(std::uint64_t size, std::string_view& out) {
    // Compares with what is left instead of adding size to At, where a huge size from the file
    // could wrap around.
    if (size > Left()) return false;
    out = Bytes.substr(At, static_cast<std::size_t>(size));
    At += static_cast<std::size_t>(size);
    return true;
  }

 private:
  std::string_view Bytes;
  std::size_t At = 0;
};

// Name and Packed are views into the file image or a stored stream, so a record must not outlive
// its source.
struct TRecord {
  std::string_view Name;
  std::uint64_t RawSize = 0;
  std::uint32_t Crc = 0;
  std::string_view Packed;
};

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Unpacks one record into out, checking its size and CRC.
bool Unpack(const TRecord& r, std::string& out, std::string* error) {
  const std::string name = "stream \"" + std::string(r.Name) + "\"";
  out.assign(static_cast<std::size_t>(r.RawSize), '\0');
  uLongf rawLen = static_cast<uLongf>(r.RawSize);
  uLong packedLen = static_cast<uLong>(r.Packed.size());
  // zlib rewrites both lengths: rawLen from room to bytes produced, packedLen from bytes offered
  // to bytes used. The checks below rely on that. Data that needs more room than RawSize fails
  // here already.
  const int rc = uncompress2(reinterpret_cast<Bytef*>(out.data()), &rawLen,
                             reinterpret_cast<const Bytef*>(r.Packed.data()), &packedLen);
  if (rc != Z_OK) {
    return Fail(error, name + " does not unpack (zlib error " + std::to_string(rc) + ")");
  }
  if (rawLen != r.RawSize) return Fail(error, name + " unpacks to fewer bytes than its size");
  if (packedLen != r.Packed.size()) return Fail(error, name + " has bytes after its packed data");
  if (Crc32(out) != r.Crc) return Fail(error, name + " fails its checksum");
  return true;
}

}  // namespace

void TStreamCollection::Clear() {
  Streams.clear();
  TotalBytes = 0;
}

bool TStreamCollection::LoadFromMemory(std::string_view bytes, std::string* error) {
  // The old streams go first, so a failed load leaves the collection empty, not as it was.
  Clear();
  TReader in(bytes);
  std::string_view magic;
  if (!in.Take(Magic.size(), magic) || magic != Magic) {
    return Fail(error, "not a stream collection (bad magic)");
  }
  std::uint64_t version = 0, count = 0;
  if (!in.Le(4, version)) return Fail(error, "truncated header");
  if (version != Version) {
    return Fail(error, "unsupported stream collection version " + std::to_string(version));
  }
  if (!in.Le(4, count)) return Fail(error, "truncated header");
  // A record takes at least 22 bytes, so 220 bytes left allow a count of 10 at most. This bounds
  // the loop before it starts.
  if (count > in.Left() / MinRecordBytes) {
    return Fail(error, "truncated or damaged: the stream count " + std::to_string(count) +
                           " is more than the file holds");
  }

  // First the layout, with every size checked against the file and the limits; nothing
  // is allocated for a size field until the whole file has been found sound.
  std::vector<TRecord> records;
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string at = "stream " + std::to_string(i);
    TRecord r;
    std::uint64_t nameSize = 0, packedSize = 0, crc = 0;
    // The order of these reads is the file format and must match the writes in SaveToMemory.
    if (!in.Le(2, nameSize) || !in.Take(nameSize, r.Name) || !in.Le(8, r.RawSize) ||
        !in.Le(8, packedSize) || !in.Le(4, crc)) {
      return Fail(error, "truncated in the record of " + at);
    }
    r.Crc = static_cast<std::uint32_t>(crc);
    if (r.RawSize > MaxStreamBytes) {
      return Fail(error, at + " is too large (" + std::to_string(r.RawSize) + " bytes)");
    }
    if (!in.Take(packedSize, r.Packed)) {
      return Fail(error, "truncated in the data of " + at + " (" + std::to_string(packedSize) +
                             " packed bytes)");
    }
    // Ten packed bytes may claim up to 10320 raw ones.
    if (r.RawSize > r.Packed.size() * MaxInflateRatio) {
      return Fail(error, at + " claims a size its packed data cannot hold");
    }
    total += r.RawSize;
    if (total > MaxTotalBytes) return Fail(error, "the streams are too large together");
    records.push_back(r);
  }
  // Taken before the checksum is read, so the sum covers everything ahead of it, magic and header
  // included.
  const std::size_t end = in.Offset();
  std::uint64_t fileCrc = 0;
  if (!in.Le(4, fileCrc)) return Fail(error, "truncated before the file checksum");
  if (in.Left() != 0) return Fail(error, "unexpected bytes after the file checksum");
  if (Crc32(bytes.substr(0, end)) != fileCrc) return Fail(error, "file checksum mismatch");

  std::vector<TStream> streams(records.size());
  std::string unpacked;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TRecord& r = records[i];
    if (!Unpack(r, unpacked, error)) return false;
    // The plain bytes are discarded after the trial. Name and packed data are copied, as the views
    // die with the caller's buffer.
    streams[i] = {std::string(r.Name), {}, std::string(r.Packed), r.RawSize, r.Crc};
  }
  Streams = std::move(streams);
  TotalBytes = total;
  return true;
}

bool TStreamCollection::LoadFromFile(const std::string& path, std::string* error) {
  Clear();
  // Room for the records and for data that does not pack smaller.
  auto bytes = ReadWholeFile(path, 2 * MaxTotalBytes);
  if (!bytes) return Fail(error, "cannot read \"" + path + "\" (missing or too large)");
  if (!LoadFromMemory(*bytes, error)) {
    if (error) *error = "\"" + path + "\": " + *error;
    return false;
  }
  return true;
}

bool TStreamCollection::Find(std::string_view name) const {
  for (const auto& s : Streams) {
    if (s.Name == name) return true;
  }
  return false;
}

std::optional<std::string> TStreamCollection::Copy(std::string_view name) const {
  for (const auto& s : Streams) {
    // Names may repeat, since neither Add nor loading compares them; the first match wins, as in
    // Find.
    if (s.Name != name) continue;
    if (s.Packed.empty()) return s.Bytes;
    std::string bytes;
    // Checked when loaded: only a lack of memory makes it fail now.
    if (!Unpack({s.Name, s.RawSize, s.Crc, s.Packed}, bytes, nullptr)) throw std::bad_alloc();
    return bytes;
  }
  return std::nullopt;
}

void TStreamCollection::Add(std::string name, std::string bytes) {
  if (name.size() > MaxNameBytes) throw std::length_error("stream name too long: " + name);
  // Both limits count unpacked bytes. The checks come before any change, so a throw leaves the
  // collection untouched.
  if (bytes.size() > MaxStreamBytes || TotalBytes + bytes.size() > MaxTotalBytes) {
    throw std::length_error("stream \"" + name + "\" is too large to be saved");
  }
  TotalBytes += bytes.size();
  // Size and CRC stay 0 here; SaveToMemory works them out from the bytes.
  Streams.push_back({std::move(name), std::move(bytes), {}, 0, 0});
}

std::string TStreamCollection::SaveToMemory() const {
  std::string out(Magic);
  PutLe(out, Version, 4);
  PutLe(out, Streams.size(), 4);
  std::string packing;
  for (const auto& s : Streams) {
    std::string_view packed = s.Packed;  // a loaded stream goes back as it came
    std::uint64_t rawSize = s.RawSize;
    std::uint32_t crc = s.Crc;
    if (s.Packed.empty()) {
      uLongf packedLen = compressBound(static_cast<uLong>(s.Bytes.size()));
      // Sized for the worst case; compress2 then sets packedLen to the real length. The buffer is
      // reused, so packed is valid only until the next stream is compressed and is appended to out
      // before that.
      packing.resize(packedLen);
      const int rc = compress2(reinterpret_cast<Bytef*>(packing.data()), &packedLen,
                               reinterpret_cast<const Bytef*>(s.Bytes.data()), static_cast<uLong>(s.Bytes.size()),
                               Z_DEFAULT_COMPRESSION);
      // Only a lack of memory makes compress2 fail with a compressBound buffer.
      if (rc != Z_OK) throw std::bad_alloc();
      packed = std::string_view(packing).substr(0, packedLen);
      rawSize = s.Bytes.size();
      crc = Crc32(s.Bytes);
    }
    PutLe(out, s.Name.size(), 2);
    out += s.Name;
    PutLe(out, rawSize, 8);
    PutLe(out, packed.size(), 8);
    PutLe(out, crc, 4);
    out += packed;
  }
  // The sum is computed before PutLe appends it, so it covers all the bytes before it, just as
  // LoadFromMemory checks.
  PutLe(out, Crc32(out), 4);
  return out;
}

bool TStreamCollection::SaveToFile(const std::string& path) const {
  // The image is complete in memory before the file is touched. Running out of memory while
  // packing throws instead of returning false.
  return WriteFileAtomically(path, SaveToMemory());
}

const std::string& TStreamCollection::NameAt(int index) const {
  // A negative index becomes a huge unsigned one, so at() throws for it as for one past the end.
  return Streams.at(static_cast<std::size_t>(index)).Name;
}

}  // namespace ug
