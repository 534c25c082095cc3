/*
 * Builds the session's list of level packs from the pack folders and puts a pack's own pictures
 * behind its levels. ScanLevelPacks empties the list, walks the folders and hands each file to
 * ReadPackInfo, which lets ReadPackInfoText parse info.txt and then fills a TLevelPack. The parser
 * works on text alone and returns its error and warnings, so logging and refusing happen in
 * ReadPackInfo; a refused pack ends in SkippedPacks and the scan goes on. ShowPackBackdrop looks
 * packs up in the finished list and keeps in g.Backdrop which pack is shown and which pictures to
 * put back.
 */
#include "resources/LevelPacks.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <vector>

#include "platform/Cp1251.h"
#include "platform/FontPage.h"
#include "platform/Trace.h"
#include "platform/Tga.h"
#include "resources/LevelLoader.h"
#include "resources/Package.h"
#include "world/Game.h"
#include "world/LevelFile.h"
#include "world/PackProgress.h"
#include "world/TextFields.h"

namespace ug {
namespace {

// Why a pack cannot be read; the pack is skipped and the game goes on.
struct TBadPack {
  std::string Reason;
};

// The reason goes to the log only; SkippedPacks keeps just the file name.
void SkipPack(TGame& g, const std::string& fileName, const std::string& why) {
  LogLine(g, "(Error) Level pack skipped " + fileName + " (" + why + ")");
  g.Session.SkippedPacks.push_back(fileName);
}

// Callers append the file name directly, so every folder string must end in its separator.
std::string FirstPackFolder(const TGame& g) {
  return g.Paths.PackFolders.empty() ? g.Paths.WorkPath : g.Paths.PackFolders.front();
}

}  // namespace

// The path a pack was listed under wins over a search of the folders. When neither finds the file,
// the result is a path in the first folder where nothing need exist, so callers must still handle
// a failed open.
std::string PackFilePath(const TGame& g, const std::string& fileName) {
  for (const TLevelPack& pack : g.Session.LevelPacks) {
    if (pack.FileName == fileName && !pack.Path.empty()) return pack.Path;
  }
  for (const std::string& folder : g.Paths.PackFolders) {
    // With the error code overload an unreadable folder counts as "not there" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder + fileName, ec)) return folder + fileName;
  }
  return FirstPackFolder(g) + fileName;
}

// Takes the text between the first two asterisks as byte codes: "*72.105.*" gives "Hi", while
// "*72.105*" gives only "H", because 105 has no "." after it. One unreadable number refuses the
// whole title.
std::optional<std::string> DecodePackTitle(std::string_view title) {
  std::string_view inner = FieldOf(title, 1, '*');
  std::string out;
  // Every number is ended by "."; what follows the last "." is dropped.
  for (size_t start = 0, dot; (dot = inner.find('.', start)) != std::string_view::npos; start = dot + 1) {
    auto code = ParseInt(inner.substr(start, dot - start));
    if (!code) return std::nullopt;
    // Only the low byte is kept, so 328 gives the same character as 72.
    out.push_back(static_cast<char>(*code & 0xFF));
  }
  return out;
}

// The inverse of DecodePackTitle, with "." after every number as the decoder needs: "Hi" becomes
// "*72.105.*".
std::string CodedTitle(std::string_view utf8) {
  std::string coded = "*";
  // The bytes must be unsigned: as signed char, those above 127 could be written as negative
  // numbers.
  for (unsigned char c : ToCp1251(utf8)) coded += std::to_string(c) + ".";
  return coded + "*";
}

namespace {

// Level N is kept at index N - 1 and the list grows only as far as needed: a title for level 3 in
// an empty list leaves two empty ones before it. A bad number or code leaves the list unchanged,
// without a warning.
void ReadLevelTitle(std::vector<std::string>& titles, std::string_view number, std::string_view value) {
  const auto n = ParseInt(number);
  if (!n || *n < 1 || *n > 999) return;
  std::optional<std::string> title = std::string(value);
  if (value.find('*') != std::string_view::npos) title = DecodePackTitle(value);
  if (!title) return;
  if (titles.size() < static_cast<size_t>(*n)) titles.resize(static_cast<size_t>(*n));
  titles[static_cast<size_t>(*n - 1)] = std::move(*title);
}

// A title in another language: "de" the pack's, "de.N" level N's; plain text, never coded.
void ReadLocalTitle(TPackInfo& info, std::string_view key, std::string_view value) {
  const std::string_view code = key.substr(0, 2);
  auto titles = std::find_if(info.LocalTitles.begin(), info.LocalTitles.end(),
                             [&](const TPackInfo::TLocalTitles& t) { return t.Language == code; });
  // insert returns the place of the new entry; the old iterator may be invalid once the vector has
  // grown.
  if (titles == info.LocalTitles.end()) titles = info.LocalTitles.insert(titles, {std::string(code), {}, {}});
  if (key.size() == 2) {
    // The pack's title is taken as it stands, asterisks included. A level title with an asterisk
    // is dropped, since ReadLevelTitle would try to decode it.
    titles->Title = std::string(value);
  } else if (value.find('*') == std::string_view::npos) {
    ReadLevelTitle(titles->LevelTitles, key.substr(3), value);
  }
}

// A whole number in [low, high] for an optional key, or 0 with a warning.
int OptionalNumber(TPackInfoRead& read, std::string_view key, std::string_view value, int low, int high) {
  const auto n = ParseInt(value);
  if (n && *n >= low && *n <= high) return *n;
  read.Warnings.push_back(std::string(key) + " value \"" + std::string(value) + "\" left out (" + std::to_string(low) +
                          ".." + std::to_string(high) + ")");
  return 0;
}

// "par.N=K": level N (1..999) is finished in K moves at best.
void ReadPar(TPackInfoRead& read, std::string_view key, std::string_view value) {
  const auto n = ParseInt(key.substr(4));
  if (!n || *n < 1 || *n > 999) {
    read.Warnings.push_back("key \"" + std::string(key) + "\" left out (no level 1..999)");
    return;
  }
  const int par = OptionalNumber(read, key, value, 1, 9999);
  // A refused value leaves the list as it was, so an earlier good par for the same level stays.
  if (par == 0) return;
  std::vector<int>& pars = read.Info.Pars;
  if (pars.size() < static_cast<size_t>(*n)) pars.resize(static_cast<size_t>(*n));
  pars[static_cast<size_t>(*n - 1)] = par;
}

// "parmoves.N=r r 0.5 u": level N's shortest solution; the hint reads it as it stands.
void ReadParMoves(TPackInfoRead& read, std::string_view key, std::string_view value) {
  const auto n = ParseInt(key.substr(9));
  if (!n || *n < 1 || *n > 999) {
    read.Warnings.push_back("key \"" + std::string(key) + "\" left out (no level 1..999)");
    return;
  }
  std::vector<std::string>& moves = read.Info.ParMoves;
  if (moves.size() < static_cast<size_t>(*n)) moves.resize(static_cast<size_t>(*n));
  moves[static_cast<size_t>(*n - 1)] = std::string(value);
}

}  // namespace

// Lines are taken in order, and a later line with the same key replaces the earlier value. The
// first error stops the reading, so Info is then only partly filled and Error must be checked
// first.
TPackInfoRead ReadPackInfoText(std::string_view text) {
  TPackInfoRead read;
  TPackInfo& info = read.Info;
  for (const std::string& line : SplitLines(text)) {
    const std::string_view key = FieldOf(line, 0, '=');
    const std::string_view value = FieldOf(line, 1, '=');
    if (key == "ru") info.Title = std::string(value);
    if (info.Title.find('*') != std::string::npos) {
      auto decoded = DecodePackTitle(info.Title);
      if (!decoded) {
        read.Error = "bad title code in \"" + info.Title + "\"";
        return read;
      }
      info.Title = *decoded;
    }
    if (key == "pic") info.Picture = std::string(value);
    if (key.starts_with("ru.")) ReadLevelTitle(info.LevelTitles, key.substr(3), value);
    if (key == "en") info.TitleEnglish = std::string(value);
    if (key.starts_with("en.")) ReadLevelTitle(info.LevelTitlesEnglish, key.substr(3), value);
    const auto language = ParseLanguage(key.substr(0, 2));
    // Russian and English have fields of their own, filled above, and must not get a second copy
    // in LocalTitles. The test on key[2] lets "de" and "de.7" through but not a longer word that
    // merely begins with a language code.
    const bool local = language && *language != TLanguage::Russian && *language != TLanguage::English;
    if (local && (key.size() == 2 || key[2] == '.')) ReadLocalTitle(info, key, value);
    if (key == "order") info.Order = OptionalNumber(read, key, value, 1, 9999);
    if (key == "music") info.Music = OptionalNumber(read, key, value, 1, 4);
    // The dot keeps "parmoves.N" out of this branch: its fourth character is "m".
    if (key.starts_with("par.")) ReadPar(read, key, value);
    if (key.starts_with("parmoves.")) ReadParMoves(read, key, value);
    if (key == "sky") info.Sky = std::string(value);
    if (key == "clouds") info.Clouds = std::string(value);
    if (key == "hills") info.Hills = std::string(value);
    if (key == "levels") {
      auto count = ParseInt(value);
      // Unlike the optional numbers, an unreadable level count refuses the pack. Its range is
      // checked later, in ReadPackInfo.
      if (!count) {
        read.Error = "bad levels value \"" + std::string(value) + "\"";
        return read;
      }
      info.LevelCount = *count;
    }
  }
  return read;
}

// The pack is put together in a local and joins the list as the last step, so a throw on the way
// never leaves a half-read pack listed.
void ReadPackInfo(TGame& g, const std::string& fileName, const std::string& folder) {
  Guarded(g, "{E20NH-6YGH-O4T-3Z5IC-ENRZ}", [&] {
    const std::string path = (folder.empty() ? FirstPackFolder(g) : folder) + fileName;
    // Nothing here shows a box: a pack that cannot be read is one log line and one notice
    // in the level selection, however often the game starts.
    try {
      TPackageReader file(path);
      // A package of another version is passed over without a log line or a notice.
      if (file.Header().Version != PackageVersion) return;
      LogLine(g, "Load file " + fileName);
      // For entries the pack must have: an index below 1 means absent, and the throw turns that
      // into a skipped pack.
      auto entry = [&](const std::string& name) {
        if (file.Find(name) < 1) throw TBadPack{"no entry " + name};
        return file.Read(name);
      };
      TPackInfoRead read = ReadPackInfoText(entry("info.txt"));
      if (read.Error) throw TBadPack{*read.Error};
      if (read.Info.LevelCount < 1 || read.Info.LevelCount > MaxPackLevels) {
        throw TBadPack{"levels=" + std::to_string(read.Info.LevelCount) + " is not 1.." + std::to_string(MaxPackLevels)};
      }
      TLevelPack pack;
      pack.FileName = fileName;
      pack.Path = path;
      pack.Title = std::move(read.Info.Title);
      pack.LevelTitles = std::move(read.Info.LevelTitles);
      pack.TitleEnglish = std::move(read.Info.TitleEnglish);
      pack.LevelTitlesEnglish = std::move(read.Info.LevelTitlesEnglish);
      for (const TPackInfo::TLocalTitles& t : read.Info.LocalTitles) {
        std::vector<std::string> levels;
        for (const std::string& title : t.LevelTitles) levels.push_back(ToFontPage(title));
        pack.LocalTitles.push_back({t.Language, ToFontPage(t.Title), std::move(levels)});
      }
      pack.Picture = std::move(read.Info.Picture);
      pack.LevelCount = read.Info.LevelCount;
      pack.Order = read.Info.Order;
      pack.Music = read.Info.Music;
      pack.Pars = std::move(read.Info.Pars);
      pack.ParMoves = std::move(read.Info.ParMoves);
      for (const std::string& warning : read.Warnings) LogLine(g, "(Error) Level pack " + fileName + ": " + warning);
      // A background picture the pack lacks is left out now, not at every level.
      for (auto [field, from] : {std::pair{&pack.Sky, &read.Info.Sky}, std::pair{&pack.Clouds, &read.Info.Clouds},
                                 std::pair{&pack.Hills, &read.Info.Hills}}) {
        if (from->empty()) continue;
        // Only the entry's presence is tested here; the picture is decoded when ShowPackBackdrop
        // needs it.
        if (file.Find(*from) < 1) {
          LogLine(g, "(Error) Level pack " + fileName + ": no background picture " + *from);
          continue;
        }
        *field = std::move(*from);
      }
      std::string why;
      // The pack's own picture is required, unlike the background ones: missing or undecodable, it
      // costs the pack its place.
      auto image = DecodeTga(entry(pack.Picture), &why);
      if (!image) throw TBadPack{"picture " + pack.Picture + " is no TGA image (" + why + ")"};
      const std::string materialName(FieldOf(pack.Picture, 0, '.'));
      AddPictureMaterial(g.MLLevelPacks, materialName, std::move(*image));
      // From here Picture is a material name in MLLevelPacks, no longer an entry name: "cover.tga"
      // becomes "cover".
      pack.Picture = materialName;
      g.Session.LevelPacks.push_back(std::move(pack));
    } catch (const TBadPack& bad) {
      SkipPack(g, fileName, bad.Reason);
    } catch (const TPackageError& bad) {
      SkipPack(g, fileName, bad.what());
    }
  });
}

void ScanLevelPacks(TGame& g) {
  Guarded(g, "{TGZDL-FREM-35A-MWTLE-HACW}", [&] {
    // A scan again (the editor adds to a pack) keeps every pack's progress.
    KeepListedProgress(g.Session);
    g.Session.LevelPacks.clear();
    g.Session.SkippedPacks.clear();
    g.MLLevelPacks.Clear();
    // File names are unique across folders and the earlier folder wins. A name is taken before its
    // pack is read, so it stays taken even if that pack is then skipped.
    std::set<std::string> seen;
    for (const std::string& folder : g.Paths.PackFolders) {
      std::vector<std::string> names;
      std::error_code ec;
      std::filesystem::directory_iterator it(folder, ec);
      // The player's packs folder is made on the first add: its absence is no fault.
      if (ec && ec != std::errc::no_such_file_or_directory) {
        LogLine(g, "(Error) Level packs not read in " + folder + " (" + ec.message() + ")");
      }
      // An error on the way ends the loop without throwing, and the names found so far are still
      // read.
      for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".lp") names.push_back(it->path().filename().string());
      }
      // Directory order is unspecified; sorting gives packs of equal place the same order on every
      // scan.
      std::sort(names.begin(), names.end());
      for (const auto& name : names) {
        if (!seen.insert(name).second) {
          LogLine(g, "(Error) Level pack skipped " + folder + name + " (a pack of that name is listed)");
          continue;
        }
        ReadPackInfo(g, name, folder);
      }
    }
    // Packs without an order go last: orders 2, 0, 1 are listed as 1, 2, 0. The stable sort keeps
    // folder and name order among equals.
    auto place = [](const TLevelPack& p) { return p.Order > 0 ? p.Order : std::numeric_limits<int>::max(); };
    std::stable_sort(g.Session.LevelPacks.begin(), g.Session.LevelPacks.end(),
                     [&](const TLevelPack& a, const TLevelPack& b) { return place(a) < place(b); });
    // Has to follow the reading and sorting, when the new list is complete.
    RestoreListedProgress(g.Session);
  });
}

namespace {

// Same order as entries in ShowPackBackdrop: sky, clouds, hills.
constexpr const char* BackdropSlots[3] = {"BackLayer", "Clouds", "Layer"};

// The picture of entry in the pack at path, or null (logged).
std::shared_ptr<const TImage> PackPicture(TGame& g, const std::string& path, const std::string& entry) {
  const int index = FindPackageEntry(g, path, entry);
  std::string bytes, why = "not in the pack";
  if (index >= 1) ReadPackageEntry(g, path, index, bytes);
  auto image = index >= 1 ? DecodeTga(bytes, &why) : std::nullopt;
  if (image) return std::make_shared<const TImage>(std::move(*image));
  LogLine(g, "(Error) Picture not loaded " + entry + " (" + why + ")");
  return nullptr;
}

}  // namespace

// A name that is not in the list, such as a single level file, brings the game's own pictures
// back.
void ShowPackBackdrop(TGame& g, const std::string& packOrFile) {
  Guarded(g, "{ULUOY-TYIG-TV0-E3AQV-P92P}", [&] {
    const auto& packs = g.Session.LevelPacks;
    const auto found =
        std::find_if(packs.begin(), packs.end(), [&](const TLevelPack& p) { return p.FileName == packOrFile; });
    const TLevelPack* pack = found == packs.end() ? nullptr : &*found;
    // Empty also for a listed pack that names no background picture, so moving between such packs
    // changes nothing.
    const std::string shown = pack != nullptr && !(pack->Sky + pack->Clouds + pack->Hills).empty() ? pack->FileName : "";
    if (shown == g.Backdrop.Pack) return;  // already on screen: nothing is read again
    const std::string entries[3] = {pack ? pack->Sky : "", pack ? pack->Clouds : "", pack ? pack->Hills : ""};
    for (int i = 0; i < 3; ++i) {
      TMaterial* m = g.MLBackgrounds.Find(BackdropSlots[i]);
      if (m == nullptr) continue;
      auto& own = g.Backdrop.Own[static_cast<size_t>(i)];
      // The material holds the game's own picture only while no pack is shown. Saving it when
      // going from one pack to another would keep the first pack's picture as the game's own.
      if (g.Backdrop.Pack.empty()) own = m->Image;
      std::shared_ptr<const TImage> image;
      if (!shown.empty() && !entries[i].empty()) image = PackPicture(g, PackFilePath(g, shown), entries[i]);
      // Each slot falls back by itself: a pack with only a sky keeps the game's own clouds and
      // hills.
      m->Image = image ? image : own;
    }
    // Set after the loop, which still tests the old value. It is set even if a picture failed to
    // load, so the same pack is not tried again until something else has been shown.
    g.Backdrop.Pack = shown;
  });
}

}  // namespace ug
