/*
 * Parses, reads and builds packages in two layers. The lower one works on bytes and an open
 * stream: PackageDirectoryBytes says how much of the file's start to load, ReadPackageDirectory
 * turns that into a directory, and TPackageReader combines the two and throws TPackageError on
 * failure. The functions that take the game open a fresh reader for each operation, so nothing is
 * kept between calls, and turn the exception into a log line, a message box and a fallback value.
 * WritePackage lays out the same format in memory.
 */
#include "resources/Package.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Trace.h"
#include "platform/Files.h"
#include "world/Game.h"

namespace ug {
namespace {

// Each byte is widened to unsigned 32 bits before its shift, so a top byte of 0x80 or more never
// shifts into a sign bit, and the result does not depend on the machine's byte order. Bytes 29 01
// 00 00 (hex) give 0x129, or 297.
std::int32_t ReadInt32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

void PutInt32(std::string& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Record index of bytes (0 is the header): its text and its two numbers.
TPackageRecord RecordAt(std::string_view bytes, std::uint64_t index) {
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data() + index * PackageRecordSize);
  TPackageRecord r;
  // The length byte can say up to 255 but the text field has 32 bytes; the cap keeps a name from
  // running on into the numbers at 33 and 37.
  r.Name.assign(reinterpret_cast<const char*>(raw + 1), std::min<int>(raw[0], 32));
  r.Offset = ReadInt32(raw + 33);
  r.Size = ReadInt32(raw + 37);
  return r;
}

bool Exists(TGame& g, const std::string& path) {
  std::error_code ec;  // a link that loops or a folder that cannot be searched is not there either
  if (std::filesystem::is_regular_file(path, ec)) return true;
  char text[1024];
  std::snprintf(text, sizeof text, "File not found (%s)", path.c_str());
  g.Platform.Boxes.Show(text, "Warning", TMsgIcon::Warning);
  return false;
}

// A damaged package is refused with a logged error and a message, never half-read.
void Refuse(TGame& g, const TPackageError& e) {
  LogLine(g, std::string("(Error) ") + e.what());
  g.Platform.Boxes.Show(e.what(), "Error", TMsgIcon::Error);
}

// Only TPackageError becomes the fallback; any other exception passes on to the caller. T comes
// from fallback, so body must return something that converts to it.
template <class T, class Body>
T Refusing(TGame& g, T fallback, Body&& body) {
  try {
    return body();
  } catch (const TPackageError& e) {
    Refuse(g, e);
    return fallback;
  }
}

}  // namespace

namespace {

// Why path cannot be opened as a package file, or empty when it can be tried.
std::string WhyNotAFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec) return ec.message();
  if (status.type() == std::filesystem::file_type::directory) return "it is a folder";
  if (status.type() != std::filesystem::file_type::regular) return "it is not a file";
  return {};
}

}  // namespace

TPackageReader::TPackageReader(const std::string& path) : Path(path) {
  // Asked before opening because on some systems a folder opens as a stream and fails only at the
  // first read.
  if (const std::string why = WhyNotAFile(path); !why.empty()) {
    throw TPackageError("Cannot read package \"" + path + "\": " + why);
  }
  // Cleared so that an old error is not reported as this one's; when the open fails without
  // setting errno, EIO stands in.
  errno = 0;
  In.open(path, std::ios::binary);
  if (!In) throw TPackageError("Cannot read package \"" + path + "\": " + std::strerror(errno != 0 ? errno : EIO));
  std::error_code ec;
  Size = std::filesystem::file_size(path, ec);
  if (ec) throw TPackageError("Cannot read package \"" + path + "\": " + ec.message());
  // The whole directory must lie inside the file; it is read in one go.
  std::string head;
  // Two reads: the header alone gives the entry count, then header and records are read together.
  // Three entries make (3 + 1) * 41 = 164 bytes. A file under 41 bytes leaves head empty, which
  // comes back as NoHeader.
  if (Size >= PackageRecordSize) {
    head = ReadHead(PackageRecordSize);
    const std::uint64_t bytes = PackageDirectoryBytes(head);
    // Checked against the file size before the buffer is allocated, since a damaged count could
    // ask for some 88 GB. On a mismatch head stays at 41 bytes and ReadPackageDirectory reports
    // ShortDirectory.
    if (bytes > 0 && bytes <= Size) head = ReadHead(bytes);
  }
  TPackageRead read = ReadPackageDirectory(head, Size);
  if (read.Fault == TPackageFault::NoHeader) throw TPackageError("Package \"" + path + "\" has no header");
  if (read.Fault == TPackageFault::ShortDirectory) {
    throw TPackageError("Package \"" + path + "\" is shorter than its directory");
  }
  Directory = std::move(read.Directory);
}

TPackageRecord TPackageReader::Entry(std::int64_t index) const {
  if (index < 1 || index > Directory.Header.Count) {
    throw TPackageError("Package \"" + Path + "\" has no record " + std::to_string(index));
  }
  return Directory.Entry(index);
}

// Walks the records in order, so of two entries with one name the later is never found. Stored
// names have at most 32 bytes; a longer name matches nothing.
int TPackageReader::Find(std::string_view name) const {
  const std::int32_t count = Directory.Header.Count;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (Directory.Entry(i).Name == name) return static_cast<int>(i);
  }
  return -1;
}

void TPackageReader::Data(const TPackageRecord& entry, std::string& stream) {
  if (!PackageEntryFits(entry, Size)) {
    throw TPackageError("Package \"" + Path + "\" is shorter than its entry \"" + entry.Name + "\"");
  }
  // The old length is kept so that a failed read can cut stream back to what the caller passed in.
  const size_t before = stream.size();
  stream.resize(before + static_cast<size_t>(entry.Size));
  In.seekg(entry.Offset);
  In.read(stream.data() + before, entry.Size);
  if (!In) {
    stream.resize(before);
    throw TPackageError("Cannot read package \"" + Path + "\"");
  }
}

std::string TPackageReader::Read(std::string_view name) {
  const int index = Find(name);
  if (index < 1) throw TPackageError("Package \"" + Path + "\" has no entry " + std::string(name));
  std::string bytes;
  Data(Entry(index), bytes);
  return bytes;
}

std::string TPackageReader::ReadHead(std::uint64_t bytes) {
  std::string head(static_cast<size_t>(bytes), '\0');
  In.seekg(0);
  In.read(head.data(), static_cast<std::streamsize>(bytes));
  if (!In) throw TPackageError("Cannot read package \"" + Path + "\"");
  return head;
}

// 0 can mark a bad header because even an empty package takes 41 bytes. The count is widened to 64
// bits before the sum and product, which could overflow 32.
std::uint64_t PackageDirectoryBytes(std::string_view header) {
  if (header.size() < PackageRecordSize) return 0;
  const std::int32_t count = RecordAt(header, 0).Size;
  return count < 0 ? 0 : (static_cast<std::uint64_t>(count) + 1) * PackageRecordSize;
}

TPackageRead ReadPackageDirectory(std::string_view head, std::uint64_t fileSize) {
  TPackageRead read;
  if (fileSize < PackageRecordSize || head.size() < PackageRecordSize) {
    read.Fault = TPackageFault::NoHeader;
    return read;
  }
  const std::uint64_t bytes = PackageDirectoryBytes(head);
  // A bad count, a directory past the file's end and a head with too few bytes all end here, so
  // the substr below gets a range that exists.
  if (bytes == 0 || bytes > fileSize || bytes > head.size()) {
    read.Fault = TPackageFault::ShortDirectory;
    return read;
  }
  const TPackageRecord header = RecordAt(head, 0);
  read.Directory.Header = {header.Name, header.Offset, header.Size};
  read.Directory.Records.assign(head.substr(PackageRecordSize, static_cast<size_t>(bytes) - PackageRecordSize));
  return read;
}

TPackageRecord TPackageDirectory::Entry(std::int64_t index) const {
  if (index < 1 || index > Header.Count) return {};
  // Records starts after the header, so entry 1 is at byte 0 and entry 3 at byte 82.
  return RecordAt(Records, static_cast<std::uint64_t>(index - 1));
}

// Negatives are refused first, which keeps the casts exact, and the sum is taken in 64 bits:
// 2,000,000,000 + 2,000,000,000 stays 4,000,000,000 instead of wrapping. An empty entry right at
// the file's end fits.
bool PackageEntryFits(const TPackageRecord& entry, std::uint64_t fileSize) {
  return entry.Offset >= 0 && entry.Size >= 0 &&
         static_cast<std::uint64_t>(entry.Offset) + static_cast<std::uint64_t>(entry.Size) <= fileSize;
}

std::optional<std::string_view> PackageEntryData(std::string_view package, const TPackageRecord& entry) {
  if (!PackageEntryFits(entry, package.size())) return std::nullopt;
  return package.substr(static_cast<size_t>(entry.Offset), static_cast<size_t>(entry.Size));
}

TPackageHeader ReadPackageHeader(TGame& g, const std::string& path) {
  return Guarded(g, "{5TQXL-2P25-IPS-F2I7Z-S44T}", [&] {
    if (!Exists(g, path)) return TPackageHeader{};
    return Refusing(g, TPackageHeader{}, [&] {
      return TPackageReader(path).Header();
    });
  });
}

int PackageEntryCount(TGame& g, const std::string& path) {
  return Guarded(g, "{3D1KI-7TXF-73Q-0DB7T-4VTU}", [&] {
    if (!Exists(g, path)) return -1;
    return Refusing(g, -1, [&] { return static_cast<int>(TPackageReader(path).Header().Count); });
  });
}

std::string PackageEntryName(TGame& g, const std::string& path, int index) {
  return Guarded(g, "{PLOHT-1LBK-GYW-JJ0H9-46X7}", [&] {
    if (!Exists(g, path)) return std::string();
    return Refusing(g, std::string(), [&] {
      TPackageReader file(path);
      // Tested here so that a stray index gives an empty name quietly; file.Entry would throw and
      // Refusing would show a message.
      if (index < 1 || index > file.Header().Count) return std::string();
      return file.Entry(index).Name;
    });
  });
}

int FindPackageEntry(TGame& g, const std::string& path, std::string_view name) {
  return Guarded(g, "{MI0O5-NC64-XFB-X5A3L-GXUU}", [&] {
    if (!Exists(g, path)) return -1;
    return Refusing(g, -1, [&] {
      return TPackageReader(path).Find(name);
    });
  });
}

void ReadPackageEntry(TGame& g, const std::string& path, int index, std::string& stream) {
  Guarded(g, "{6HXW3-BT6E-CD1-PSWAB-DZGR}", [&] {
    // The count is -1 for a missing or damaged package, so the bounds warning then follows the
    // first message.
    const int count = PackageEntryCount(g, path);
    if (index > count || index < 1) {
      char text[64];
      std::snprintf(text, sizeof text, "List index out of bounds (%d)", index);
      g.Platform.Boxes.Show(text, "Warning", TMsgIcon::Warning);
      return;
    }
    Refusing(g, 0, [&] {
      TPackageReader file(path);
      file.Data(file.Entry(index), stream);
      return 0;
    });
  });
}

std::string ReadPackageEntryNamed(TGame& g, const std::string& path, std::string_view name) {
  std::string bytes;
  ReadPackageEntry(g, path, FindPackageEntry(g, path, name), bytes);
  return bytes;
}

std::string ExtractPackageEntry(TGame& g, const std::string& path, int index) {
  return Guarded(g, "{A8HPB-49ZI-7WK-IMMG5-GCW5}", [&] {
    std::string name = PackageEntryName(g, path, index);
    std::string data;
    ReadPackageEntry(g, path, index, data);
    // Entry names come from the package: keep them inside the temp folder.
    const std::string safe = std::filesystem::path(NormalizeSeparators(name)).filename().string();
    const std::string file = g.Paths.TempPath + safe;
    if (!safe.empty() && safe != "." && safe != "..") WriteFileAtomically(file, data);
    LogLine(g, "Exctract file " + name);
    return file;
  });
}

std::string WritePackage(const std::vector<TPackageEntry>& entries, std::string_view type,
                         std::int32_t version) {
  // Writes 1 + 32 + 4 + 4 = 41 bytes: longer text is cut at 32 and shorter text padded with zeros,
  // so the numbers land at 33 and 37, where RecordAt looks.
  auto record = [](std::string& out, std::string_view text, std::int32_t a, std::int32_t b) {
    const size_t n = std::min<size_t>(text.size(), 32);
    out.push_back(static_cast<char>(n));
    out.append(text.substr(0, n));
    out.append(32 - n, '\0');
    PutInt32(out, a);
    PutInt32(out, b);
  };
  std::string out;
  record(out, type, version, static_cast<std::int32_t>(entries.size()));
  // Data begins after the header and all records. Two entries of 10 and 5 bytes give 3 * 41 = 123
  // for the first and 133 for the second, 138 bytes in all.
  std::int64_t offset = static_cast<std::int64_t>(entries.size() + 1) * PackageRecordSize;
  for (const auto& e : entries) {
    record(out, e.Name, static_cast<std::int32_t>(offset), static_cast<std::int32_t>(e.Data.size()));
    offset += static_cast<std::int64_t>(e.Data.size());
  }
  for (const auto& e : entries) out += e.Data;
  return out;
}

}  // namespace ug
