// Resource packages, read from memory without a game. Whatever directory the reader
// accepts must hold as many entries as its count says, hand out data only from inside the
// package, and read back the same when written anew; a breach aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "resources/Package.h"

namespace {

// The fault agrees with the sizes: no header under one record, a directory that must fit.
bool FaultFits(std::string_view bytes, const ug::TPackageRead& read) {
  if (bytes.size() < ug::PackageRecordSize) return read.Fault == ug::TPackageFault::NoHeader;
  const std::uint64_t need = ug::PackageDirectoryBytes(bytes);
  const bool fits = need > 0 && need <= bytes.size();
  return read.Fault == (fits ? ug::TPackageFault::None : ug::TPackageFault::ShortDirectory);
}

// The entries as (name, data), the data empty for an entry past the end.
bool Entries(std::string_view bytes, const ug::TPackageDirectory& d, std::vector<ug::TPackageEntry>& out) {
  bool ok = d.Header.Count >= 0 && d.Records.size() == static_cast<size_t>(d.Header.Count) * ug::PackageRecordSize &&
            d.Header.Type.size() <= 32 && d.Entry(0).Name.empty() && d.Entry(d.Header.Count + 1LL).Name.empty();
  for (std::int32_t i = 1; i <= d.Header.Count; ++i) {
    const ug::TPackageRecord e = d.Entry(i);
    const auto data = ug::PackageEntryData(bytes, e);
    ok &= e.Name.size() <= 32 && data.has_value() == ug::PackageEntryFits(e, bytes.size());
    if (data) {
      ok &= data->data() >= bytes.data() && data->data() + data->size() <= bytes.data() + bytes.size() &&
            data->size() == static_cast<size_t>(e.Size);
    }
    out.push_back({e.Name, data ? std::string(*data) : std::string()});
  }
  return ok;
}

bool ReadsBack(const ug::TPackageHeader& h, const std::vector<ug::TPackageEntry>& entries) {
  const std::string again = ug::WritePackage(entries, h.Type, h.Version);
  const ug::TPackageRead back = ug::ReadPackageDirectory(again, again.size());
  const ug::TPackageDirectory& d = back.Directory;
  bool ok = back.Fault == ug::TPackageFault::None && d.Header.Type == h.Type && d.Header.Version == h.Version &&
            d.Header.Count >= 0 && static_cast<size_t>(d.Header.Count) == entries.size();
  for (size_t i = 0; ok && i < entries.size(); ++i) {
    const ug::TPackageRecord e = d.Entry(static_cast<std::int64_t>(i) + 1);
    const auto data = ug::PackageEntryData(again, e);
    ok &= e.Name == entries[i].Name && data && *data == entries[i].Data;
  }
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ug::TPackageRead read = ug::ReadPackageDirectory(bytes, bytes.size());
  bool ok = FaultFits(bytes, read);
  if (read.Fault == ug::TPackageFault::None) {
    std::vector<ug::TPackageEntry> entries;
    ok &= Entries(bytes, read.Directory, entries) && ReadsBack(read.Directory.Header, entries);
  } else {
    ok &= read.Directory.Records.empty() && read.Directory.Header.Count == 0;
  }
  if (!ok) std::abort();
  return 0;
}
