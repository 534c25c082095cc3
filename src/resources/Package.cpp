#include "resources/Package.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Trace.h"
#include "platform/Files.h"
#include "world/Game.h"

namespace ug {
namespace {

struct TRecord {
  std::string Text;
  std::int32_t First = 0;   // version, or the entry's offset
  std::int32_t Second = 0;  // count, or the entry's size
};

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

// An open package: reads records and data, refusing anything past the file's end.
class TPackageFile {
 public:
  explicit TPackageFile(const std::string& path) : Path(path), In(path, std::ios::binary) {
    std::error_code ec;
    Size = In ? std::filesystem::file_size(path, ec) : 0;
    if (!In || ec) throw TPackageError("Cannot read package \"" + path + "\"");
    if (Size < PackageRecordSize) throw TPackageError("Package \"" + path + "\" has no header");
    ReadDirectory(PackageRecordSize);
    // The whole directory must lie inside the file; it is read in one go.
    const std::int32_t count = Record(0).Second;
    if (count < 0 || (static_cast<std::uint64_t>(count) + 1) * PackageRecordSize > Size) {
      throw TPackageError("Package \"" + path + "\" is shorter than its directory");
    }
    ReadDirectory((static_cast<std::uint64_t>(count) + 1) * PackageRecordSize);
  }

  TRecord Record(std::int64_t index) const {  // 0 is the header
    const std::uint64_t at = static_cast<std::uint64_t>(index) * PackageRecordSize;
    if (index < 0 || at + PackageRecordSize > Directory.size()) {
      throw TPackageError("Package \"" + Path + "\" has no record " + std::to_string(index));
    }
    const auto* raw = reinterpret_cast<const unsigned char*>(Directory.data() + at);
    TRecord r;
    r.Text.assign(reinterpret_cast<const char*>(raw + 1), std::min<int>(raw[0], 32));
    r.First = ReadInt32(raw + 33);
    r.Second = ReadInt32(raw + 37);
    return r;
  }

  void Data(const TRecord& entry, std::string& stream) {
    if (entry.First < 0 || entry.Second < 0 ||
        static_cast<std::uint64_t>(entry.First) + static_cast<std::uint64_t>(entry.Second) > Size) {
      throw TPackageError("Package \"" + Path + "\" is shorter than its entry \"" + entry.Text + "\"");
    }
    const size_t before = stream.size();
    stream.resize(before + static_cast<size_t>(entry.Second));
    In.seekg(entry.First);
    In.read(stream.data() + before, entry.Second);
    if (!In) {
      stream.resize(before);
      throw TPackageError("Cannot read package \"" + Path + "\"");
    }
  }

 private:
  void ReadDirectory(std::uint64_t bytes) {
    Directory.resize(static_cast<size_t>(bytes));
    In.seekg(0);
    In.read(Directory.data(), static_cast<std::streamsize>(bytes));
    if (!In) throw TPackageError("Cannot read package \"" + Path + "\"");
  }

  std::string Path;
  std::ifstream In;
  std::uint64_t Size = 0;
  std::string Directory;  // header and directory records
};

bool Exists(TGame& g, const std::string& path) {
  if (std::filesystem::is_regular_file(path)) return true;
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

TPackageHeader ReadPackageHeader(TGame& g, const std::string& path) {
  return Guarded(g, "{5TQXL-2P25-IPS-F2I7Z-S44T}", [&] {
    if (!Exists(g, path)) return TPackageHeader{};
    return Refusing(g, TPackageHeader{}, [&] {
      TRecord r = TPackageFile(path).Record(0);
      return TPackageHeader{r.Text, r.First, r.Second};
    });
  });
}

int PackageEntryCount(TGame& g, const std::string& path) {
  return Guarded(g, "{3D1KI-7TXF-73Q-0DB7T-4VTU}", [&] {
    if (!Exists(g, path)) return -1;
    return Refusing(g, -1, [&] { return static_cast<int>(TPackageFile(path).Record(0).Second); });
  });
}

std::string PackageEntryName(TGame& g, const std::string& path, int index) {
  return Guarded(g, "{PLOHT-1LBK-GYW-JJ0H9-46X7}", [&] {
    if (!Exists(g, path)) return std::string();
    return Refusing(g, std::string(), [&] {
      TPackageFile file(path);
      if (index < 1 || index > file.Record(0).Second) return std::string();
      return file.Record(index).Text;
    });
  });
}

int FindPackageEntry(TGame& g, const std::string& path, std::string_view name) {
  return Guarded(g, "{MI0O5-NC64-XFB-X5A3L-GXUU}", [&] {
    if (!Exists(g, path)) return -1;
    return Refusing(g, -1, [&] {
      TPackageFile file(path);
      const std::int32_t count = file.Record(0).Second;
      for (std::int32_t i = 1; i <= count; ++i) {
        if (file.Record(i).Text == name) return static_cast<int>(i);
      }
      return -1;
    });
  });
}

void ReadPackageEntry(TGame& g, const std::string& path, int index, std::string& stream) {
  Guarded(g, "{6HXW3-BT6E-CD1-PSWAB-DZGR}", [&] {
    const int count = PackageEntryCount(g, path);
    if (index > count || index < 1) {
      char text[64];
      std::snprintf(text, sizeof text, "List index out of bounds (%d)", index);
      g.Platform.Boxes.Show(text, "Warning", TMsgIcon::Warning);
      return;
    }
    Refusing(g, 0, [&] {
      TPackageFile file(path);
      file.Data(file.Record(index), stream);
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
  std::int64_t offset = static_cast<std::int64_t>(entries.size() + 1) * PackageRecordSize;
  for (const auto& e : entries) {
    record(out, e.Name, static_cast<std::int32_t>(offset), static_cast<std::int32_t>(e.Data.size()));
    offset += static_cast<std::int64_t>(e.Data.size());
  }
  for (const auto& e : entries) out += e.Data;
  return out;
}

}  // namespace ug
