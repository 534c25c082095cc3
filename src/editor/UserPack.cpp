/*
 * Appends one level to a pack file in the user pack folder, or builds a new pack around it.
 * AddToUserPack turns down bad input first, then works on a list of entries in memory and writes
 * the whole pack in one step at the end, so a refusal on the way leaves the stored file alone. The
 * level count in info.txt decides the new level's number, and that number in turn names its
 * entries, its title lines and its solution's place.
 */
#include "editor/UserPack.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Files.h"
#include "replay/ReplayFiles.h"
#include "resources/LevelLoader.h"
#include "resources/LevelPacks.h"
#include "resources/LevelPicture.h"
#include "resources/Package.h"
#include "world/Language.h"
#include "world/SayLater.h"

namespace ug::editor {
namespace {

constexpr const char* BadName = SayLater("invalid pack name");
constexpr const char* Damaged = SayLater("the level pack is damaged");
constexpr const char* NoRoom = SayLater("the pack has no room for another level");
constexpr const char* NotWritten = SayLater("the level pack could not be written");
constexpr const char* EmptyLevel = SayLater("the level is empty");
constexpr const char* BadSolution = SayLater("the level's solution is damaged");

// Number stays at its default 0, which tells the caller that nothing was added.
TAddResult Refused(const char* error, std::string detail) {
  TAddResult r;
  r.Error = error;
  r.Detail = std::move(detail);
  return r;
}

// A plain file name in the folder: nothing that could name another folder.
bool SafePackName(const std::string& name) {
  // More than three bytes, so that NewPack has a stem left once ".lp" is cut off. At the upper
  // limit a name of 31 bytes gives a stem of 28, and with ".tga" exactly the 32 bytes of a record.
  if (name.size() <= 3 || name.size() > MaxUserPackName || !name.ends_with(".lp")) return false;
  if (name.front() == '.' || name.find("..") != std::string::npos) return false;
  // Unsigned, because where plain char is signed the bytes of a UTF-8 name from 128 up would be
  // negative and fail the test against 32.
  for (unsigned char c : name) {
    if (c < 32 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// An existing pack: its entries in order and what its info.txt says.
struct TOpenPack {
  std::vector<TPackageEntry> Entries;
  std::string Info;  // info.txt as stored
  int LevelCount = 0;
};

// Sets why only when it returns nothing. The entries are copies, so the pack found does not depend
// on bytes afterwards.
std::optional<TOpenPack> ReadUserPack(const std::string& bytes, std::string* why) {
  const TPackageRead read = ReadPackageDirectory(bytes, bytes.size());
  if (read.Fault != TPackageFault::None || read.Directory.Header.Version != PackageVersion) {
    *why = "not a level pack";
    return std::nullopt;
  }
  TOpenPack pack;
  bool hasInfo = false;
  for (int i = 1; i <= read.Directory.Header.Count; ++i) {
    const TPackageRecord record = read.Directory.Entry(i);
    const std::optional<std::string_view> data = PackageEntryData(bytes, record);
    if (!data) {
      *why = "entry " + record.Name + " lies past the end";
      return std::nullopt;
    }
    pack.Entries.push_back({record.Name, std::string(*data)});
    // The first info.txt counts, and AddToUserPack also rewrites only the first one, so both work
    // on the same entry.
    if (record.Name == "info.txt" && !hasInfo) {
      hasInfo = true;
      pack.Info = std::string(*data);
    }
  }
  const TPackInfoRead info = ReadPackInfoText(pack.Info);
  // A negative count is refused because the new level's number is the count plus one: -1 would
  // give level 0. The test for a missing info.txt comes first in the reason, since the empty text
  // was parsed all the same.
  if (!hasInfo || info.Error || info.Info.LevelCount < 0) {
    *why = !hasInfo ? "no info.txt" : info.Error ? *info.Error : "negative level count";
    return std::nullopt;
  }
  pack.LevelCount = info.Info.LevelCount;
  return pack;
}

// An empty title gives no line: number 7 with only the English title "Cave" gives "en.7=Cave" and
// a line end.
std::string TitleLines(int number, const TUserLevel& level) {
  std::string lines;
  const std::string n = std::to_string(number);
  if (!level.RussianTitle.empty()) lines += "ru." + n + "=" + CodedTitle(level.RussianTitle) + "\r\n";
  if (!level.Title.empty()) lines += "en." + n + "=" + level.Title + "\r\n";
  return lines;
}

// info.txt with levels= set to count and lines added at its end; every other line as it was.
std::string WithLevelCount(const std::string& info, int count, const std::string& added) {
  std::string out;
  bool counted = false;
  for (size_t start = 0; start < info.size();) {
    size_t end = info.find('\n', start);
    // The line keeps its line feed, so it can be copied unchanged; a last line without one runs to
    // the end of the text.
    end = end == std::string::npos ? info.size() : end + 1;
    const std::string_view line(info.data() + start, end - start);
    if (line.starts_with("levels=")) {
      const size_t text = line.find_first_of("\r\n");
      // Only the number changes and the line end stays as found: with count 5, "levels=4\r\n"
      // becomes "levels=5\r\n".
      out += "levels=" + std::to_string(count) + std::string(text == std::string_view::npos ? "" : line.substr(text));
      counted = true;
    } else {
      out += line;
    }
    start = end;
  }
  // Without this the added title lines would be glued to an unended last line.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  if (!counted) out += "levels=" + std::to_string(count) + "\r\n";
  return out + added;
}

std::vector<TPackageEntry> NewPack(const std::string& packFile, const TUserLevel& level) {
  // Relies on SafePackName having passed the name: the last three bytes are then ".lp".
  const std::string stem = packFile.substr(0, packFile.size() - 3);
  // The pack's title in every language: Russian coded as old readers expect, the rest plain.
  constexpr const char* title = SayLater("My levels");
  std::string info = "ru=" + CodedTitle(Translate(TLanguage::Russian, title)) + "\r\nen=" + title + "\r\n";
  for (TLanguage language : AllLanguages) {
    // These two were written above, ahead of the loop, and must not appear twice.
    if (language == TLanguage::Russian || language == TLanguage::English) continue;
    info += std::string(LanguageCode(language)) + "=" + Translate(language, title) + "\r\n";
  }
  // The pic line has to name the picture entry made below: "my.lp" gives "my.tga" in both. The
  // count of 1 matches the number AddToUserPack starts with.
  info += "pic=" + stem + ".tga\r\nlevels=1\r\n" + TitleLines(1, level);
  return {{"info.txt", info}, {stem + ".tga", BuildPackPictureFromLevel(level.Picture)}};
}

// The level's entries as number of packFile; an entry of that name left from before goes.
// The solution is placed at that level, since the game plays only a solution of its place.
void AddLevelEntries(std::vector<TPackageEntry>& entries, const std::string& packFile, int number,
                     const TUserLevel& level, const TReplayRead& solution) {
  std::vector<TPackageEntry> added{{LevelEntryName(number), level.LevelText}};
  if (!level.Solution.empty()) {
    // For level 3 of "my.lp" the place is "my.lp|3". Only the steps are taken from the solution
    // read, not the place it was recorded at.
    const std::string place = packFile + "|" + std::to_string(number);
    added.push_back({SolutionEntryName(number), WriteReplayText(place, solution.Steps)});
  }
  if (!level.Picture.empty()) added.push_back({LevelEntryName(number).substr(0, 3) + ".jpg", level.Picture});
  // Must run before the new entries are appended, or it would remove them too, and before they are
  // moved from, since it compares their names.
  std::erase_if(entries, [&](const TPackageEntry& e) {
    for (const TPackageEntry& a : added) {
      if (a.Name == e.Name) return true;
    }
    return false;
  });
  for (TPackageEntry& a : added) entries.push_back(std::move(a));
}

}  // namespace

TAddResult AddToUserPack(const TPaths& paths, const std::string& packFile, const TUserLevel& level) {
  if (!SafePackName(packFile)) return Refused(BadName, "pack name \"" + packFile + "\"");
  if (level.LevelText.empty()) return Refused(EmptyLevel, "no level text");
  // An empty solution is read as well, but its fault is ignored and AddLevelEntries then does not
  // use the result.
  const TReplayRead solution = ReadReplayText(level.Solution);
  if (!level.Solution.empty() && solution.Fault != TReplayFault::None) {
    return Refused(BadSolution, "the solution is no replay: " + solution.FirstLine);
  }
  // Joined without a separator, so UserPackPath has to end in one.
  const std::string path = paths.UserPackPath + packFile;
  std::vector<TPackageEntry> entries;
  int number = 1;
  if (FileExists(path)) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return Refused(Damaged, path + ": cannot be read");
    std::string why;
    std::optional<TOpenPack> pack = ReadUserPack(*bytes, &why);
    if (!pack) return Refused(Damaged, path + ": " + why);
    // The count is checked before it is used: a pack that says it is full or past full
    // is left as it is.
    if (pack->LevelCount >= MaxPackLevels) return Refused(NoRoom, path + ": " + std::to_string(pack->LevelCount) + " levels");
    number = pack->LevelCount + 1;
    entries = std::move(pack->Entries);
    const std::string info = WithLevelCount(pack->Info, number, TitleLines(number, level));
    for (TPackageEntry& e : entries) {
      if (e.Name == "info.txt") {
        e.Data = info;
        break;
      }
    }
  } else {
    entries = NewPack(packFile, level);
  }
  AddLevelEntries(entries, packFile, number, level, solution);
  std::error_code ec;
  // The error code is tested rather than the returned bool, which is false also when the folder
  // already exists.
  std::filesystem::create_directories(paths.UserPackPath, ec);
  if (ec) return Refused(NotWritten, paths.UserPackPath + ": " + ec.message());
  if (!WriteFileAtomically(path, WritePackage(entries))) return Refused(NotWritten, path + ": cannot be written");
  TAddResult r;
  r.Number = number;
  return r;
}

}  // namespace ug::editor
