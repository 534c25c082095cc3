#include "persist/SaveData.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Trace.h"
#include "platform/Cp1251.h"
#include "platform/StreamCollection.h"
#include "world/Game.h"
#include "world/LevelFile.h"

namespace ug {
namespace {

constexpr char Magic[] = "ZPT SaveData v0.1";
constexpr char StreamName[] = "savedata";

void ReadScoreLine(TGame& g, int i, const std::string& line) {
  THighScore& entry = g.Session.HighScores[static_cast<size_t>(i)];
  if (line.find('|') != std::string::npos) {
    entry.Name = std::string(FieldOf(line, 0, '|'));
    // A score that is no number counts as none.
    entry.Score = ParseInt(FieldOf(line, 1, '|')).value_or(0);
  } else {
    entry.Name = ToCp1251("без имени");
    entry.Score = 0;
  }
}

void OpenFirstLevels(TSession& s) {
  for (TLevelPack& pack : s.LevelPacks) {
    if (pack.CompletedLevels == 0) pack.CompletedLevels = 1;
  }
}

// The table a first run starts with: every pack opens at level 1.
void SetDefaultTable(TGame& g) {
  static const char* const defaults[] = {"лось|2450",  "барсук|2200", "кот|1900",
                                         "сом|1600",   "куница|1450", "сурок|1050",
                                         "кабан|920",  "выхухоль|700", "белка|510"};
  for (int i = 0; i < 9; ++i) ReadScoreLine(g, i, ToCp1251(defaults[i]));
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
    std::string text = std::string(Magic) + "\r\n";
    for (const THighScore& entry : g.Session.HighScores) text += entry.Name + "|" + std::to_string(entry.Score) + "\r\n";
    text += std::to_string(g.Session.LevelPacks.size()) + "\r\n";
    for (const TLevelPack& pack : g.Session.LevelPacks) {
      text += pack.FileName + "|" + std::to_string(pack.CompletedLevels) + "\r\n";
    }
    // Its own collection: the game's one collection keeps the model pack for the run.
    TStreamCollection save;
    save.Add(StreamName, std::move(text));
    if (!save.SaveToFile(g.Paths.WorkPath + "save.dat")) {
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
    const std::vector<std::string> lines = SplitLines(*text);
    if (lines.empty() || lines[0] != Magic) return KeepDamaged(g, path, "unknown header");
    for (int i = 0; i < 9 && static_cast<size_t>(i + 1) < lines.size(); ++i) ReadScoreLine(g, i, lines[static_cast<size_t>(i + 1)]);
    if (lines.size() > 10) {
      // The count line first, then the pack lines; a count past the end reads what is there.
      const long long n = ParseInt(lines[10]).value_or(-1);
      for (long long k = 0; k <= n && static_cast<size_t>(10 + k) < lines.size(); ++k) {
        const std::string& line = lines[static_cast<size_t>(10 + k)];
        if (line.find('|') == std::string::npos) continue;
        auto count = ParseInt(FieldOf(line, 1, '|'));
        if (count) SetPackCompleted(g, std::string(FieldOf(line, 0, '|')), *count);
      }
    }
    OpenFirstLevels(g.Session);
    return true;
  });
}

}  // namespace ug
