#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace ug {
namespace {

constexpr char LineEnd[] = "\r\n";

std::ofstream OpenForAppend(const std::string& file, std::ios::openmode mode) {
  std::ofstream out(file, std::ios::binary | mode);
  if (!out) throw std::runtime_error("Cannot open file \"" + file + "\"");
  return out;
}

}  // namespace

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

void LogLine(const TLog& log, std::string_view message) {
  std::string line = "[" + LogTime(log.Platform.Clock.Now()) + "]: ";
  line += message;
  AppendLine(log.Paths.LogFile, line, true);
}

}  // namespace ug
