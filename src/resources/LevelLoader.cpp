/*
 * Fetches one level's text: number -1 reads a loose file from the Levels folder, while other
 * numbers become an entry name looked up in the pack's package.
 */
#include "resources/LevelLoader.h"

#include <cstdio>

#include "platform/Trace.h"
#include "platform/Files.h"
#include "resources/LevelPacks.h"
#include "resources/Package.h"
#include "world/Game.h"

namespace ug {

std::optional<std::string> ReadLevelText(TGame& g, const std::string& packOrFile, int number) {
  if (number == -1) {
    const std::string path = g.Paths.WorkPath + "Levels/" + NormalizeSeparators(packOrFile);
    auto text = ReadWholeFile(path);
    if (!text) {
      LogLine(g, "(Error) File not found " + path);
      char message[1024];
      std::snprintf(message, sizeof message, "File not found (%s)", path.c_str());
      g.Platform.Boxes.Show(message, "Warning", TMsgIcon::Warning);
      return std::nullopt;
    }
    return text;
  }
  const std::string entry = LevelEntryName(number);
  LogLine(g, "Load file " + entry);
  const std::string pack = PackFilePath(g, packOrFile);
  std::string text;
  // Outside 1..999 the entry name is empty, and -1 goes to the reader in place of a lookup. The
  // reader refuses indexes below 1 and leaves text empty, so a bad number, an absent entry and an
  // entry with no bytes all end in the refusal below.
  ReadPackageEntry(g, pack, entry.empty() ? -1 : FindPackageEntry(g, pack, entry), text);
  if (text.empty()) {
    // The package reader has shown its warning; the world stays reset.
    LogLine(g, "(Error) Level not found " + entry + " in " + packOrFile);
    return std::nullopt;
  }
  return text;
}

std::string LevelEntryName(int number) {
  if (number < 1 || number > 999) return {};
  char name[16];
  std::snprintf(name, sizeof name, "%03d.vkl", number);
  return name;
}

}  // namespace ug
