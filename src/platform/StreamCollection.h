#pragma once
// Stream collections: named binary streams kept together in one compressed file (the
// texture packs, the model pack and the save file).
//
// The file format is shipped with the game and never changes. All integers are
// little-endian, with no padding:
//
//   magic        8 bytes  "UGSTRM1\0"
//   version      u32      1
//   count        u32      number of streams
//   count times:
//     name size  u16      bytes of the name (names are byte strings, compared exactly)
//     name       bytes
//     raw size   u64      bytes of the stream once unpacked
//     packed     u64      bytes of the zlib data that follows
//     crc        u32      CRC-32 (zlib's crc32) of the unpacked bytes
//     data       bytes    the stream packed by zlib (compress2), exactly "packed" bytes
//   file crc     u32      CRC-32 of every byte before it
//
// A stream unpacks to at most MaxStreamBytes and a collection to at most MaxTotalBytes.
// Names may repeat: lookups take the first stream with the name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

class TStreamCollection {
 public:
  static constexpr std::uint32_t Version = 1;
  static constexpr std::uint64_t MaxStreamBytes = std::uint64_t{256} << 20;
  static constexpr std::uint64_t MaxTotalBytes = std::uint64_t{1} << 30;
  static constexpr std::size_t MaxNameBytes = 0xFFFF;

  void Clear();

  // Replace the contents with the collection in bytes (or in the file). A damaged,
  // truncated or unsupported collection returns false, sets *error (when given) to the
  // reason and leaves the collection empty.
  bool LoadFromMemory(std::string_view bytes, std::string* error = nullptr);
  bool LoadFromFile(const std::string& path, std::string* error = nullptr);

  // True when a stream has exactly this name.
  bool Find(std::string_view name) const;
  // The bytes of the first stream with exactly this name.
  std::optional<std::string> Copy(std::string_view name) const;
  // Appends a stream, even when the name is already there. A name longer than
  // MaxNameBytes, or bytes beyond the size limits, could never be loaded back: they
  // throw std::length_error and leave the collection as it was.
  void Add(std::string name, std::string bytes);

  std::string SaveToMemory() const;
  // Writes beside the file and renames over it, so the old file survives a failed save.
  bool SaveToFile(const std::string& path) const;

  int Count() const { return static_cast<int>(Streams.size()); }
  // The name of stream index (from 0); index must be below Count().
  const std::string& NameAt(int index) const;

 private:
  // A loaded stream stays packed (it was checked when loaded) and is unpacked when asked
  // for: the model pack lives through the game, and a model is read once. A stream added
  // here keeps its bytes as they are.
  struct TStream {
    std::string Name;
    std::string Bytes;
    std::string Packed;  // zlib data, when loaded
    std::uint64_t RawSize = 0;
    std::uint32_t Crc = 0;
  };
  std::vector<TStream> Streams;
  std::uint64_t TotalBytes = 0;
};

}  // namespace ug
