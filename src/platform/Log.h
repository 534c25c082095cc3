#pragma once
// The log file, and the narrow context that routines log and report failures through:
// the platform's services and the game's paths, nothing of the game itself.
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

namespace ug {

struct TLog {
  TPlatform& Platform;
  const TPaths& Paths;
  // Set once log.txt could not be written: the game runs on without a log.
  mutable bool Off = false;
  // Each line also tells the milliseconds since the process began (UGRAK_REPORT_STARTUP=1):
  // where start-up time goes.
  bool Milliseconds = false;
};

std::string LogDate(const TLocalTime& t);   // short date: dd.mm.yyyy
std::string LogTime(const TLocalTime& t);   // long time: hh:nn:ss

// Creates or empties the file and writes text and a line end.
void StartLog(const std::string& file, std::string_view text);
// Appends text, and a line end when lineEnd is set.
void AppendLine(const std::string& file, std::string_view text, bool lineEnd);
// The game's log: started with its first line, then appended to. A failed write turns the
// log off, said once on stderr; StartGameLog then returns false so start-up can say it too.
bool StartGameLog(const TLog& log, std::string_view text);
void WriteLog(const TLog& log, std::string_view text, bool lineEnd);
// Appends "[" + time + "]: " + message and a line end to the game's log; with Milliseconds,
// the time reads "hh:nn:ss, 123.4 ms".
void LogLine(const TLog& log, std::string_view message);

}  // namespace ug
