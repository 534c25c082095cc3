#include "persist/SaveData.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Trace.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/StreamCollection.h"
#include "world/Game.h"
#include "world/Language.h"
#include "world/SayLater.h"
#include "world/LevelFile.h"
#include "world/PackProgress.h"
#include "world/TextFields.h"

namespace ug {
namespace {

constexpr char Magic[] = "ZPT SaveData v0.1";
constexpr char StreamName[] = "savedata";

THighScore ScoreOfLine(std::string_view line) {
  THighScore entry;
  if (line.find('|') != std::string_view::npos) {
    entry.Name = std::string(FieldOf(line, 0, '|'));
    // A score that is no number counts as none.
    entry.Score = ParseInt(FieldOf(line, 1, '|')).value_or(0);
  } else {
    // Save data keeps the name in the language the file was written in: Russian.
    entry.Name = Say(TLanguage::Russian, "no name");
    entry.Score = 0;
  }
  return entry;
}

void OpenFirstLevels(TSession& s) {
  for (TLevelPack& pack : s.LevelPacks) {
    if (pack.CompletedLevels == 0) pack.CompletedLevels = 1;
  }
}

// The table a first run starts with: every pack opens at level 1.
void SetDefaultTable(TGame& g) {
  // The names are written in the language of the first run, and kept as the player's data.
  static const char* const names[] = {SayLater("elk"),     SayLater("badger"), SayLater("cat"),
                                      SayLater("catfish"), SayLater("marten"), SayLater("marmot"),
                                      SayLater("boar"),    SayLater("desman"), SayLater("squirrel")};
  static const int scores[] = {2450, 2200, 1900, 1600, 1450, 1050, 920, 700, 510};
  for (size_t i = 0; i < 9; ++i) g.Session.HighScores[i] = {Say(g.Settings.Language, names[i]), scores[i]};
  for (TLevelPack& pack : g.Session.LevelPacks) pack.CompletedLevels = 1;
}

// A save.dat the game cannot read may still hold the player's progress: it is moved aside
// and the game goes on with the defaults; the next close writes a fresh file. False when it
// could not be moved: then it must not be written over.
bool KeepDamaged(TGame& g, const std::string& path, const std::string& why) {
  // save.dat.bad, else the first free of save.dat.bad.1, .2, ...
  std::error_code ec;
  std::string kept = path + ".bad";
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(kept, ec)); ++n) {
    kept = path + ".bad." + std::to_string(n);
  }
  std::filesystem::rename(path, kept, ec);
  SetDefaultTable(g);
  if (ec) {
    LogLine(g, "(Error) save.dat corrupt (" + why + "), not moved aside: " + ec.message());
    g.Platform.Boxes.Show("Can not load game condition.\r\nDelete save.dat and run game again.", "Error",
                          TMsgIcon::Error);
    return false;
  }
  const std::string name = std::filesystem::path(kept).filename().string();
  LogLine(g, "(Error) save.dat corrupt (" + why + "), kept as " + name);
  g.Platform.Boxes.Show("Can not load game condition.\r\nThe damaged file is kept as " + name +
                            ", a new one will be written.",
                        "Error", TMsgIcon::Error);
  return true;
}

}  // namespace

std::optional<TSaveRecord> ReadSaveText(std::string_view text) {
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.empty() || lines[0] != Magic) return std::nullopt;
  TSaveRecord record;
  for (size_t i = 1; i <= 9 && i < lines.size(); ++i) record.Scores.push_back(ScoreOfLine(lines[i]));
  if (lines.size() > 10) {
    // The count line first, then the pack lines; a count past the end reads what is there.
    const long long n = ParseInt(lines[10]).value_or(-1);
    for (long long k = 0; k <= n && static_cast<size_t>(10 + k) < lines.size(); ++k) {
      const std::string& line = lines[static_cast<size_t>(10 + k)];
      if (line.find('|') == std::string::npos) continue;
      auto count = ParseInt(FieldOf(line, 1, '|'));
      if (count) record.Packs.push_back({std::string(FieldOf(line, 0, '|')), *count});
    }
  }
  return record;
}

std::string WriteSaveText(const TSaveRecord& record) {
  std::string text = std::string(Magic) + "\r\n";
  for (const THighScore& entry : record.Scores) text += entry.Name + "|" + std::to_string(entry.Score) + "\r\n";
  text += std::to_string(record.Packs.size()) + "\r\n";
  for (const TPackProgress& pack : record.Packs) text += pack.FileName + "|" + std::to_string(pack.Completed) + "\r\n";
  return text;
}

void SetPackCompleted(TGame& g, const std::string& fileName, int count) {
  Guarded(g, "{8KE6P-TB8A-7F3-K7EVH-PJW3}", [&] {
    for (TLevelPack& pack : g.Session.LevelPacks) {
      if (pack.FileName == fileName) {
        pack.CompletedLevels = count;
        return;
      }
    }
  });
}

void SaveGameData(TGame& g) {
  Guarded(g, "{SSHR0-EPXE-2ZJ-720VB-ZF9M}", [&] {
    TSaveRecord record;
    record.Scores.assign(g.Session.HighScores.begin(), g.Session.HighScores.end());
    record.Packs = ProgressToSave(g.Session);
    // Its own collection: the game's one collection keeps the model pack for the run.
    TStreamCollection save;
    save.Add(StreamName, WriteSaveText(record));
    std::string why;
    if (!WriteFileAtomically(g.Paths.WorkPath + "save.dat", save.SaveToMemory(), &why)) {
      LogLine(g, "(Error) save.dat not written (" + why + "), the one before is kept");
      g.Platform.Boxes.Show(
          "Can not save game condition.\r\nCheck up that attribute \"only for reading\" is not set.",
          "Error", TMsgIcon::Error);
    }
  });
}

bool LoadGameData(TGame& g) {
  return Guarded(g, "{T54GZ-E9QM-75K-FALOJ-LDQ1}", [&] {
    const std::string path = g.Paths.WorkPath + "save.dat";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      SetDefaultTable(g);
      return true;
    }
    TStreamCollection save;
    std::string why;
    if (!save.LoadFromFile(path, &why)) return KeepDamaged(g, path, why);
    const std::optional<std::string> text = save.Copy(StreamName);
    if (!text) return KeepDamaged(g, path, "no stream savedata");
    const std::optional<TSaveRecord> record = ReadSaveText(*text);
    if (!record) return KeepDamaged(g, path, "unknown header");
    std::copy(record->Scores.begin(), record->Scores.end(), g.Session.HighScores.begin());
    // A later line of the same pack wins, as it always did.
    g.Session.PackProgress.clear();
    for (const TPackProgress& pack : record->Packs) {
      SetPackCompleted(g, pack.FileName, pack.Completed);
      std::erase_if(g.Session.PackProgress, [&](const TPackProgress& p) { return p.FileName == pack.FileName; });
      g.Session.PackProgress.push_back(pack);
    }
    OpenFirstLevels(g.Session);
    return true;
  });
}

}  // namespace ug
