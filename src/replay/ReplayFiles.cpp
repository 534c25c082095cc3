/*
 * Writes recorded steps as text and reads them back, for named replays in the working folder,
 * solutions inside level packs and best replays under best/. The text is a magic line, a
 * "pack|level" line, the index of the last step and one line for each step. WriteReplayText and
 * ReadReplayText hold that format for all three uses, so they have to change together. Loading
 * parses into a separate result first and hands the steps over after the checks, so a bad file
 * leaves the current recording as it was.
 */
#include "replay/ReplayFiles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/Trace.h"
#include "platform/Files.h"
#include "resources/LevelPacks.h"
#include "resources/Package.h"
#include "world/Game.h"
#include "world/LevelFile.h"
#include "world/TextFields.h"

namespace ug {
namespace {

constexpr char Magic[] = "ZPT replay v0.1";

// Empty when no valid pack is selected; bounds are checked here so callers need not.
std::string CurrentPackName(const TSession& s) {
  if (s.CurrentPack < 0 || s.CurrentPack >= static_cast<int>(s.LevelPacks.size())) return {};
  return s.LevelPacks[static_cast<size_t>(s.CurrentPack)].FileName;
}

// The pack and level check of line 2; false (after the warning) on a mismatch.
bool FitsCurrentLevel(TGame& g, const std::string& line) {
  if (FieldOf(line, 0, '|') != CurrentPackName(g.Session)) {
    g.Platform.Boxes.Show("The loading solution doe's not fit to level pack!", "Warning", TMsgIcon::Warning);
    return false;
  }
  // The level is compared as text, so it must be written as std::to_string writes it: "7" fits
  // level 7, "007" does not.
  if (FieldOf(line, 1, '|') != std::to_string(g.Session.CurrentLevel)) {
    g.Platform.Boxes.Show("The loading solution doe's not fit to level!", "Warning", TMsgIcon::Warning);
    return false;
  }
  return true;
}

// The steps after line 2, or nullopt when the count or a step is unreadable or lines are
// missing.
std::optional<std::vector<TReplay>> ReadSteps(const std::vector<std::string>& lines) {
  if (lines.size() < 3) return std::nullopt;
  auto last = ParseInt(lines[2]);
  if (!last) return std::nullopt;
  const long long count = static_cast<long long>(*last) + 1;
  // A count larger than the lines there are is refused before anything is reserved.
  if (count < 0 || count > static_cast<long long>(lines.size()) - 3) return std::nullopt;
  std::vector<TReplay> steps;
  steps.reserve(static_cast<size_t>(count));
  for (long long i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<size_t>(3 + i)];
    auto kind = ParseInt(FieldOf(line, 0, ' '));
    if (!kind) return std::nullopt;
    // A line reads kind, name, letter, delay, but TReplay takes the name before the kind, so
    // fields 1 and 0 swap places. An unreadable kind refuses the whole file, an unreadable delay
    // just becomes 0.
    steps.push_back({std::string(FieldOf(line, 1, ' ')), *kind, std::string(FieldOf(line, 2, ' ')),
                     ParseDelay(std::string(FieldOf(line, 3, ' ')))});
  }
  return steps;
}

// Only a plain name: a replay is written into the working folder and nowhere else.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

// Level 7 gives "007.ugr". A level that does not fit three digits gives an empty name, which the
// loading and saving functions take as a reason to stop.
std::string SolutionEntryName(int level) {
  if (level < 0 || level > 999) return {};
  char name[16];
  std::snprintf(name, sizeof name, "%03d.ugr", level);
  return name;
}

// Fifteen significant digits are as many as a double is sure to keep from decimal text, and %g
// drops trailing zeros: 0.25 is written "0.25", not padded.
std::string FormatDelay(double delay) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", delay);
  return text;
}

// Accepts a decimal comma and trailing spaces: "0,25 " gives 0.25. The whole text must be a
// number, so "1.5s" gives 0, as does an empty field; a bad delay costs the step its pause, not the
// file its steps.
double ParseDelay(const std::string& textIn) {
  std::string text = textIn;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  if (text.empty()) return 0.0;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // strtod also reads hex, "inf" and "nan"; the files hold plain decimals only.
  if (end != begin + text.size() || !std::isfinite(value) ||
      text.find_first_of("xXnN") != std::string::npos) {
    return 0.0;
  }
  return value;
}

// Tells two faults apart: Unknown when the first line is not the magic, BrokenSteps when what
// follows cannot be read. Place is filled in before the steps are parsed, so a caller can still
// report a wrong level for a file whose steps are broken.
TReplayRead ReadReplayText(std::string_view text) {
  TReplayRead read;
  const std::vector<std::string> lines = SplitLines(text);
  if (!lines.empty()) read.FirstLine = lines[0];
  if (read.FirstLine != Magic) {
    read.Fault = TReplayFault::Unknown;
    return read;
  }
  if (lines.size() >= 2) read.Place = lines[1];
  auto steps = ReadSteps(lines);
  if (steps) {
    read.Steps = std::move(*steps);
  } else {
    read.Fault = TReplayFault::BrokenSteps;
  }
  return read;
}

std::string WriteReplayText(std::string_view place, const std::vector<TReplay>& steps) {
  std::string text = std::string(Magic) + "\r\n";
  text.append(place).append("\r\n");
  // The size is made signed before the subtraction, so an empty recording writes -1 instead of
  // wrapping round to a huge number.
  text += std::to_string(static_cast<long long>(steps.size()) - 1) + "\r\n";
  for (const TReplay& step : steps) {
    text += std::to_string(step.Kind) + " " + step.Name + " " + step.Letter + " " + FormatDelay(step.Delay) + "\r\n";
  }
  return text;
}

// The place line is built from the session in the form FitsCurrentLevel splits and compares.
std::string ReplayText(const TGame& g) {
  return WriteReplayText(CurrentPackName(g.Session) + "|" + std::to_string(g.Session.CurrentLevel),
                         g.World.ReplaySteps);
}

void SaveReplay(TGame& g, const std::string& name) {
  Guarded(g, "{U19KW-JIZ9-6ZY-YMILZ-GO4U}", [&] {
    if (!PlainName(name)) {
      LogLine(g, "(Error) Replay name refused: " + name);
      return;
    }
    const std::string path = g.Paths.WorkPath + name + ".ugr";
    // A folder that cannot be written loses this replay, not the game.
    if (!WriteFileAtomically(path, ReplayText(g))) LogLine(g, "(Error) Cannot write file " + path);
  });
}

// The name comes without its extension. With check false the recording is taken whatever pack and
// level it names. Files that are missing or lack the magic line are passed over without a log
// line.
void LoadReplay(TGame& g, const std::string& name, bool check) {
  Guarded(g, "{Z8IHL-9IKI-CNO-9Q0IM-PTNY}", [&] {
    if (!PlainName(name)) return;
    // Reading is capped at 64 MiB (64 × 2^20 bytes).
    auto text = ReadWholeFile(g.Paths.WorkPath + name + ".ugr", 64u << 20);
    if (!text) return;
    TReplayRead read = ReadReplayText(*text);
    if (read.Fault == TReplayFault::Unknown) return;
    // Comes before the broken-steps test, so the player is told of a wrong pack or level first.
    if (check && (!read.Place || !FitsCurrentLevel(g, *read.Place))) return;
    if (read.Fault == TReplayFault::BrokenSteps) {
      LogLine(g, "(Error) File not supported " + name + ".ugr (broken steps)");
      return;
    }
    g.World.ReplaySteps = std::move(read.Steps);
  });
}

// Reads the current level's entry from the current pack. Unlike LoadReplay, it checks the place
// each time and logs a file it does not recognise, quoting its first line.
void LoadSolution(TGame& g) {
  Guarded(g, "{G1DJ7-S70S-X3R-41V80-STLU}", [&] {
    TWorld& w = g.World;
    const std::string entry = SolutionEntryName(g.Session.CurrentLevel);
    if (entry.empty()) return;
    LogLine(g, "Load file " + entry);
    const std::string pack = PackFilePath(g, CurrentPackName(g.Session));
    TReplayRead read = ReadReplayText(ReadPackageEntryNamed(g, pack, entry));
    if (read.Fault == TReplayFault::Unknown) {
      LogLine(g, "(Error) File not supported " + entry + " (" + read.FirstLine + ")");
      return;
    }
    if (!read.Place || !FitsCurrentLevel(g, *read.Place)) return;
    if (read.Fault == TReplayFault::BrokenSteps) {
      LogLine(g, "(Error) File not supported " + entry + " (broken steps)");
      return;
    }
    w.ReplaySteps = std::move(read.Steps);
  });
}

// For pack "first.dat" and level 7 the path ends in "best/first-007.ugr". The level must be one
// SolutionEntryName accepts; saving and loading test that before they call this.
std::string BestReplayPath(const TGame& g, const std::string& pack, int level) {
  const std::string stem = std::filesystem::path(pack).stem().string();
  return g.Paths.WorkPath + "best/" + stem + "-" + SolutionEntryName(level);
}

// Pack and level come from the arguments, not the session, but the steps are the world's current
// ones. True means the file was written.
bool SaveBestReplay(TGame& g, const std::string& pack, int level) {
  return Guarded(g, "{BSTR1-SAVE-2KD-7QWE1-UG01}", [&] {
    if (!PlainName(std::filesystem::path(pack).stem().string()) || SolutionEntryName(level).empty()) return false;
    const std::string path = BestReplayPath(g, pack, level);
    std::error_code ec;
    // A failure here is not examined: without the folder the write below fails as well, and that
    // is logged with its reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string why;
    if (WriteFileAtomically(path, WriteReplayText(pack + "|" + std::to_string(level), g.World.ReplaySteps), &why)) {
      return true;
    }
    LogLine(g, "(Error) Cannot write file " + path + " (" + why + ")");
    return false;
  });
}

// Returns the steps and leaves the world's recording alone. No value means nothing usable was
// found, while an empty vector is a valid recording of no steps. The place line is not compared,
// as the path already names pack and level.
std::optional<std::vector<TReplay>> LoadBestReplay(TGame& g, const std::string& pack, int level) {
  return Guarded(g, "{BSTR2-LOAD-8MN-3RTY2-UG02}", [&]() -> std::optional<std::vector<TReplay>> {
    if (!PlainName(std::filesystem::path(pack).stem().string()) || SolutionEntryName(level).empty()) return {};
    const std::string path = BestReplayPath(g, pack, level);
    auto text = ReadWholeFile(path, 64u << 20);
    // Having no best replay yet is ordinary, so it is not logged; a file that is there but cannot
    // be parsed is.
    if (!text) return {};
    TReplayRead read = ReadReplayText(*text);
    if (read.Fault != TReplayFault::None) {
      LogLine(g, "(Error) File not supported " + path);
      return {};
    }
    return std::move(read.Steps);
  });
}

}  // namespace ug
