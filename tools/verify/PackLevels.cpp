/*
 * Checks a pack from the outside in: file size, header, directory, info.txt, picture and last the
 * level entries. Offsets and sizes come from the file itself, so they are held against its real
 * size before they are used to read. The helpers throw TRefused at the first fault, and
 * ReadPackLevels turns that into the Error text, so no TRefused leaves this code.
 */
#include "PackLevels.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/Tga.h"
#include "resources/LevelLoader.h"
#include "resources/LevelPacks.h"
#include "resources/Package.h"

namespace ug {
namespace {

// Why a pack is refused.
struct TRefused {
  std::string Reason;
};

// The bytes at offset, read from the open file; the caller has checked they lie inside it.
std::string ReadAt(std::ifstream& in, std::uint64_t offset, std::uint64_t size) {
  // The whole size is allocated before a byte is read, so an unchecked one could ask for
  // gigabytes.
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (!in) throw TRefused{"it cannot be read"};
  return bytes;
}

// Reads the header first, as only it tells how long the directory is, then header and directory
// again as one block from offset 0. If the file is shorter than one record, head stays empty; if
// the directory would not fit, head keeps the header alone. ReadPackageDirectory is left to name
// the fault.
TPackageDirectory ReadDirectory(std::ifstream& in, std::uint64_t fileSize) {
  std::string head;
  if (fileSize >= PackageRecordSize) {
    head = ReadAt(in, 0, PackageRecordSize);
    // A count that puts the directory past the end is refused before anything is read.
    const std::uint64_t bytes = PackageDirectoryBytes(head);
    if (bytes > 0 && bytes <= fileSize) head = ReadAt(in, 0, bytes);
  }
  TPackageRead read = ReadPackageDirectory(head, fileSize);
  if (read.Fault == TPackageFault::NoHeader) throw TRefused{"it is no package (too short for a header)"};
  if (read.Fault == TPackageFault::ShortDirectory) throw TRefused{"it is no package (its directory lies past its end)"};
  if (read.Directory.Header.Version != PackageVersion) {
    throw TRefused{"it is no level pack of this game (package version " +
                   std::to_string(read.Directory.Header.Version) + ", not " + std::to_string(PackageVersion) + ")"};
  }
  return std::move(read.Directory);
}

std::optional<TPackageRecord> FindEntry(const TPackageDirectory& d, const std::string& name) {
  // Entry numbers run from 1 to Header.Count inclusive, and the first match wins, as in
  // CheckedCount.
  for (std::int64_t i = 1; i <= d.Header.Count; ++i) {
    TPackageRecord entry = d.Entry(i);
    if (entry.Name == name) return entry;
  }
  return std::nullopt;
}

std::string EntryData(std::ifstream& in, std::uint64_t fileSize, const TPackageDirectory& d, const std::string& name) {
  const auto entry = FindEntry(d, name);
  if (!entry) throw TRefused{"it has no " + name};
  if (!PackageEntryFits(*entry, fileSize)) throw TRefused{name + " lies past the end of the file"};
  return ReadAt(in, static_cast<std::uint64_t>(entry->Offset), static_cast<std::uint64_t>(entry->Size));
}

// Bounds count on both sides before looping, so a huge number in info.txt costs nothing: past 999
// LevelEntryName gives an empty name.
int CheckedCount(const TPackageDirectory& d, std::uint64_t fileSize, int count) {
  if (count < 1) throw TRefused{"info.txt lists no levels (levels=" + std::to_string(count) + ")"};
  const std::string listed = "info.txt lists " + std::to_string(count) + " levels";
  // Levels are the entries 001.vkl to 999.vkl.
  if (LevelEntryName(count).empty()) throw TRefused{listed + ", more than a pack can hold (999)"};
  // Collected in one pass, as calling FindEntry for each level could walk the directory up to 999
  // times.
  std::map<std::string, TPackageRecord> entries;
  for (std::int64_t i = 1; i <= d.Header.Count; ++i) {
    TPackageRecord entry = d.Entry(i);
    entries.try_emplace(entry.Name, entry);  // the game reads the first of a name
  }
  // Tests that each level is there and lies inside the file, not whether its contents load.
  for (int n = 1; n <= count; ++n) {
    const std::string name = LevelEntryName(n);
    const auto found = entries.find(name);
    if (found == entries.end()) throw TRefused{listed + ", but the pack has no " + name};
    if (!PackageEntryFits(found->second, fileSize)) throw TRefused{name + " lies past the end of the file"};
  }
  return count;
}

}  // namespace

TPackLevels ReadPackLevels(const std::string& file) {
  TPackLevels levels;
  try {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    // When file_size fails, size holds the largest possible value and every bounds check would
    // pass, so ec must be tested before size is used.
    if (!in || ec) throw TRefused{"it cannot be read"};
    const TPackageDirectory directory = ReadDirectory(in, size);
    const TPackInfoRead info = ReadPackInfoText(EntryData(in, size, directory, "info.txt"));
    if (info.Error) throw TRefused{"info.txt: " + *info.Error};
    // The game leaves out a pack whose picture it cannot show.
    if (info.Info.Picture.empty()) throw TRefused{"info.txt names no picture"};
    std::string why;
    // The picture is looked up like any other entry, so a name that info.txt gives but the pack
    // lacks is refused by EntryData before DecodeTga runs.
    if (!DecodeTga(EntryData(in, size, directory, info.Info.Picture), &why)) {
      throw TRefused{"its picture " + info.Info.Picture + " is no TGA image (" + why + ")"};
    }
    // Set last, so no refusal leaves a count beside an Error.
    levels.Count = CheckedCount(directory, size, info.Info.LevelCount);
  } catch (const TRefused& refused) {
    levels.Error = refused.Reason;
  }
  return levels;
}

}  // namespace ug
