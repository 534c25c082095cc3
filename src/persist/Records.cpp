/*
 * Keeps the best run of each level in a small text file, one line a level under a fixed header.
 * Loading parses the text into the session's list and decides whether that file may be written
 * later; saving obeys that decision, so loading has to come first. A single bad line costs only
 * itself, while a wrong header condemns the whole file, which is then renamed out of the way.
 */
#include "persist/Records.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "world/Game.h"
#include "world/TextFields.h"

namespace ug {
namespace {

// Shared by reader and writer; the first line must match it exactly, so changing it makes existing
// files count as damaged.
constexpr std::string_view Header = "Ugrak records 1";

std::string RecordsPath(const TGame& g) { return g.Paths.WorkPath + "records.txt"; }

// The whole field must be the number: "", "12a", " 12", "+5" and a value too big for T all give
// nullopt, while "-1" is accepted.
template <class T>
std::optional<T> Number(std::string_view field) {
  T value{};
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// "Caves|3|41|12.50|900|2" gives level 3 of Caves in 41 moves and 12.5 seconds, score 900, silver.
// Seconds needs the isfinite test because from_chars also reads "inf" and "nan".
std::optional<TLevelBest> BestOfLine(std::string_view line) {
  TLevelBest b;
  b.Pack = std::string(FieldOf(line, 0, '|'));
  const auto level = Number<int>(FieldOf(line, 1, '|'));
  const auto moves = Number<int>(FieldOf(line, 2, '|'));
  const auto seconds = Number<double>(FieldOf(line, 3, '|'));
  const auto score = Number<int>(FieldOf(line, 4, '|'));
  const auto medal = Number<int>(FieldOf(line, 5, '|'));
  // Times past a year are no one's run.
  if (b.Pack.empty() || b.Pack.find('\r') != std::string::npos || !level || !moves || !seconds || !score || !medal ||
      *level < 1 || *medal < 0 || *medal > 3 || !std::isfinite(*seconds) || *seconds > 3.2e7 ||
      !FieldOf(line, 6, '|').empty()) {
    return std::nullopt;
  }
  b.Level = *level;
  // Negative moves, seconds and scores do not spoil the line; they fold into the single value -1,
  // so -7 becomes -1.
  b.Moves = std::max(-1, *moves);
  b.Seconds = *seconds >= 0 ? *seconds : -1;
  b.Score = std::max(-1, *score);
  b.Medal = static_cast<TMedal>(*medal);
  return b;
}

}  // namespace

std::optional<std::vector<TLevelBest>> ReadRecordsText(std::string_view text) {
  std::vector<TLevelBest> bests;
  size_t at = 0;
  bool first = true;
  // The <= gives a last line without a line feed its turn, and lets an empty text fail the header
  // test. After a final line feed it yields one empty line, which BestOfLine refuses for its empty
  // pack.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Accepts a file saved with CRLF; one more carriage return left in the pack name makes
    // BestOfLine refuse the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != Header) return std::nullopt;
      first = false;
      continue;
    }
    const std::optional<TLevelBest> b = BestOfLine(line);
    if (!b) continue;
    bool replaced = false;
    for (TLevelBest& kept : bests) {
      if (kept.Pack == b->Pack && kept.Level == b->Level) {
        // The later run takes the place of the earlier one, so a level appears once and keeps its
        // first position.
        kept = *b;
        replaced = true;
      }
    }
    if (!replaced) bests.push_back(*b);
  }
  if (first) return std::nullopt;
  return bests;
}

std::string WriteRecordsText(const std::vector<TLevelBest>& bests) {
  std::string text = std::string(Header) + "\n";
  for (const TLevelBest& b : bests) {
    // A separator or line break in the name would shift the fields or split the line on reading,
    // and an empty name is refused there, so such a run is left out.
    if (b.Pack.empty() || b.Pack.find_first_of("|\r\n") != std::string::npos) continue;
    char seconds[32];
    // to_chars ignores the locale, so the decimal mark is a point, as from_chars expects: 12.5
    // becomes "12.50". A number too long for the buffer leaves the field empty, and the reader
    // then skips that line.
    const auto [end, ec] = std::to_chars(seconds, seconds + sizeof seconds, b.Seconds, std::chars_format::fixed, 2);
    text += b.Pack + "|" + std::to_string(b.Level) + "|" + std::to_string(b.Moves) + "|" +
            std::string(seconds, ec == std::errc() ? end : seconds) + "|" + std::to_string(b.Score) + "|" +
            std::to_string(static_cast<int>(b.Medal)) + "\n";
  }
  return text;
}

void LoadRecords(TGame& g) {
  Guarded(g, "{RC0RD-L0AD-7TQ-B3ST5-KP2W}", [&] {
    TSession& s = g.Session;
    s.Bests.clear();
    // Set before the early return, so that a missing file leaves an empty list that may be saved.
    s.BestsWritable = true;
    const std::string path = RecordsPath(g);
    std::string why;
    const std::optional<std::string> bytes = ReadWholeFile(path, MaxReadBytes, &why);
    if (!bytes && why == NoSuchFile) return;
    if (const auto bests = bytes ? ReadRecordsText(*bytes) : std::nullopt) {
      s.Bests = *bests;
      return;
    }
    // Kept aside for the player, never over an earlier damaged one; one that cannot be
    // moved is not written over either.
    std::error_code ec;
    std::string kept = path + ".bad";
    // symlink_status does not follow links, so even a link to nothing counts as a name taken.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(kept, ec)); ++n) {
      kept = path + ".bad." + std::to_string(n);
    }
    if (bytes) std::filesystem::rename(path, kept, ec);
    // A successful rename clears ec, so what the search above left in it does not count. A file
    // that could not be read at all is not moved and stays locked against writing.
    s.BestsWritable = bytes && !ec;
    LogLine(g, "(Error) records.txt unreadable (" + (bytes ? std::string("not a records file") : why) + "), " +
                   (s.BestsWritable ? "kept as " + std::filesystem::path(kept).filename().string()
                                    : std::string("left as it is")));
  });
}

void SaveRecords(TGame& g) {
  Guarded(g, "{RC0RD-SAV3-9XW-B3ST5-MN4Q}", [&] {
    // After a failed load the list in memory is empty or new, and writing it would destroy the
    // file left in place.
    if (!g.Session.BestsWritable) return;
    std::string why;
    if (!WriteFileAtomically(RecordsPath(g), WriteRecordsText(g.Session.Bests), &why)) {
      LogLine(g, "(Error) records.txt not written (" + why + "), the one before is kept");
    }
  });
}

}  // namespace ug
