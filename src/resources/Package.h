#pragma once
// Resource packages (data.hdp and the level packs): a 41-byte header, a directory of
// 41-byte records and the entries' data, stored as is. All integers little-endian.
//
// The format is what players exchange: it never changes. Header: length byte, 32 bytes of
// type text ("HDP"), version (22), entry count. Record: length byte, 32 bytes of name,
// offset of the data from the file start, size of the data.
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

struct TGame;

inline constexpr int PackageRecordSize = 41;
inline constexpr int PackageVersion = 22;

struct TPackageHeader {
  std::string Type;
  std::int32_t Version = 0;
  std::int32_t Count = 0;
};

// A package whose directory or data lies beyond its end.
class TPackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One directory record: the entry's name and where its data lies in the file.
struct TPackageRecord {
  std::string Name;
  std::int32_t Offset = 0;
  std::int32_t Size = 0;
};

// A package's header and directory. Records are read out one at a time, so a lookup in a
// big package costs only the names it passes.
struct TPackageDirectory {
  TPackageHeader Header;
  std::string Records;  // the Header.Count directory records as stored

  // Entry index from 1 to Header.Count; an empty record outside that.
  TPackageRecord Entry(std::int64_t index) const;
};

enum class TPackageFault { None, NoHeader, ShortDirectory };

struct TPackageRead {
  TPackageDirectory Directory;  // empty unless Fault is None
  TPackageFault Fault = TPackageFault::None;
};

// The bytes the header and directory take by the count in header (the file's first
// PackageRecordSize bytes); 0 when the header is short or its count negative.
std::uint64_t PackageDirectoryBytes(std::string_view header);
// The header and directory from the package's first bytes (all of them up to
// PackageDirectoryBytes when the file has that many). fileSize is the whole file's size:
// the directory must lie inside it, entries' data is checked only when read.
TPackageRead ReadPackageDirectory(std::string_view head, std::uint64_t fileSize);
// Whether entry's data lies inside a file of fileSize bytes.
bool PackageEntryFits(const TPackageRecord& entry, std::uint64_t fileSize);
// Entry's data in a package held whole in memory; nullopt when it lies past the end.
std::optional<std::string_view> PackageEntryData(std::string_view package, const TPackageRecord& entry);

// A package opened for reading without messages: the level pack scan and the tools use it.
// Every failure is a TPackageError that says why: not there, a folder, a link that loops,
// no permission, a directory or an entry past the end.
class TPackageReader {
 public:
  explicit TPackageReader(const std::string& path);

  const TPackageHeader& Header() const { return Directory.Header; }
  // Entry index from 1 to the header's count.
  TPackageRecord Entry(std::int64_t index) const;
  // Index of the first entry named exactly name, or -1.
  int Find(std::string_view name) const;
  // Appends entry's data to stream.
  void Data(const TPackageRecord& entry, std::string& stream);
  // The data of the first entry named exactly name.
  std::string Read(std::string_view name);

 private:
  std::string ReadHead(std::uint64_t bytes);

  std::string Path;
  std::ifstream In;
  std::uint64_t Size = 0;
  TPackageDirectory Directory;
};

// Each operation shows "File not found (%s)" when the package does not exist.
TPackageHeader ReadPackageHeader(TGame& g, const std::string& path);
// The header's count, or -1 when the package does not exist.
int PackageEntryCount(TGame& g, const std::string& path);
// Name of entry index (from 1); empty when the package does not exist.
std::string PackageEntryName(TGame& g, const std::string& path, int index);
// Index of the first entry named exactly name, or -1.
int FindPackageEntry(TGame& g, const std::string& path, std::string_view name);
// Appends the data of entry index to stream; an index outside 1..count shows
// "List index out of bounds (%d)" and leaves the stream as it was.
void ReadPackageEntry(TGame& g, const std::string& path, int index, std::string& stream);
// The data of the first entry named exactly name (the lookup's and the read's warnings
// when it is missing, and then empty).
std::string ReadPackageEntryNamed(TGame& g, const std::string& path, std::string_view name);
// Writes entry index to TempPath under its name and returns that file name.
std::string ExtractPackageEntry(TGame& g, const std::string& path, int index);

// Builds a package in memory from (name, data) pairs, in order.
struct TPackageEntry {
  std::string Name;
  std::string Data;
};
std::string WritePackage(const std::vector<TPackageEntry>& entries,
                         std::string_view type = "HDP", std::int32_t version = PackageVersion);

}  // namespace ug
