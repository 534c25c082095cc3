/*
 * Writes the log by opening the file afresh for each piece of text, so no handle is held between
 * lines. The functions that take a file name throw runtime_error on failure. Those that take a
 * TLog catch it and turn the log off, and later calls then return at once. A stamped line is put
 * together first and goes out in a single write.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/ProcessTime.h"

namespace ug {
namespace {

constexpr char LineEnd[] = "\r\n";

std::ofstream OpenForAppend(const std::string& file, std::ios::openmode mode) {
  std::ofstream out(file, std::ios::binary | mode);
  if (!out) throw std::runtime_error("Cannot open file \"" + file + "\"");
  return out;
}

// Off is mutable, so routines holding a const TLog can still switch it off. The callers test it
// first, which keeps the stderr message to one.
void TurnOff(const TLog& log, const std::runtime_error& e) {
  log.Off = true;
  std::fprintf(stderr, "ugrak: %s: the game runs on without a log\n", e.what());
}

}  // namespace

// Pads with zeros: day 7, month 3, year 2024 gives "07.03.2024".
std::string LogDate(const TLocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.Day, t.Month, t.Year);
  return buf;
}

std::string LogTime(const TLocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return buf;
}

void StartLog(const std::string& file, std::string_view text) {
  auto out = OpenForAppend(file, std::ios::trunc);
  out << text << LineEnd;
  if (!out) throw std::runtime_error("Cannot write file \"" + file + "\"");
}

void AppendLine(const std::string& file, std::string_view text, bool lineEnd) {
  auto out = OpenForAppend(file, std::ios::app);
  out << text;
  if (lineEnd) out << LineEnd;
  if (!out) throw std::runtime_error("Cannot write file \"" + file + "\"");
}

bool StartGameLog(const TLog& log, std::string_view text) {
  if (log.Off) return false;
  try {
    StartLog(log.Paths.LogFile, text);
    return true;
  } catch (const std::runtime_error& e) {
    TurnOff(log, e);
    return false;
  }
}

void WriteLog(const TLog& log, std::string_view text, bool lineEnd) {
  if (log.Off) return;
  try {
    AppendLine(log.Paths.LogFile, text, lineEnd);
  } catch (const std::runtime_error& e) {
    TurnOff(log, e);
  }
}

void LogLine(const TLog& log, std::string_view message) {
  // Tested here too, so that no clock is read and no line built for a log that is off.
  if (log.Off) return;
  // Appending (not "[" + string) keeps GCC 12 at -O3 from a false -Wrestrict alarm.
  std::string line(1, '[');
  line += LogTime(log.Platform.Clock.Now());
  if (log.Milliseconds) {
    char ms[32];
    std::snprintf(ms, sizeof ms, ", %.1f ms", ProcessMilliseconds());
    line += ms;
  }
  line += "]: ";
  line += message;
  WriteLog(log, line, true);
}

}  // namespace ug
