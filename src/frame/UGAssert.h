#pragma once
// The log file and the crash trace.
//
// Every game routine runs its body through Guarded() with its own trace tag. A failure
// that escapes the body reaches FatalError() from the innermost guard, which writes the
// crash report and ends the process; outer guards never see it. A long routine keeps a
// TraceTag and moves it to the tag of each stage it enters.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace ug {

struct TGame;

// --- Log ---

std::string LogDate(const TLocalTime& t);   // short date: dd.mm.yyyy
std::string LogTime(const TLocalTime& t);   // long time: hh:nn:ss

// Creates or empties the file and writes text and a line end.
void StartLog(const std::string& file, std::string_view text);
// Appends text, and a line end when lineEnd is set.
void AppendLine(const std::string& file, std::string_view text, bool lineEnd);
// Appends "[" + time + "]: " + message and a line end to the game's log.
void LogLine(TGame& g, std::string_view message);

// --- Trace ---

// Braces around groups of 5, 4, 3, 5 and 4 upper-case letters or digits, joined by "-".
bool IsWellFormedTag(std::string_view tag);

class TraceTag {
 public:
  constexpr TraceTag(const char* tag) : Current(tag) {}  // NOLINT: tags are literals
  void Stage(const char* tag) { Current = tag; }
  const char* Current;
};

// Builds the report text for the tag and the current failure and runs the crash handler.
[[noreturn]] void FatalError(TGame& g, std::string_view tag);

// What the report says about the failure itself, when there is one.
struct TFailureInfo {
  std::string ClassName;
  std::uintptr_t Address = 0;
};

// Writes the screenshot and the report, shows the report and ends the process (code 1).
[[noreturn]] void CrashHandler(TGame& g, const std::string& text, const TFailureInfo* failure);

// The failure's class name, demangled, when a C++ exception is being handled.
std::string CurrentExceptionClass();
// The failure's message (what() of a std::exception), empty when it has none.
std::string CurrentExceptionMessage();

template <class Body>
decltype(auto) Guarded(TGame& g, const TraceTag& tag, Body&& body) {
  try {
    return body();
  } catch (const TProcessExit&) {
    throw;  // the process is ending: not a failure of this routine
  } catch (...) {
    FatalError(g, tag.Current);
  }
}

// Routes std::terminate and fatal signals to the crash handler of this game.
void InstallCrashHandlers(TGame& g);
void RemoveCrashHandlers();

}  // namespace ug
