#pragma once
// The crash trace.
//
// Every game routine runs its body through Guarded() with its own trace tag. A failure
// that escapes the body reaches FatalError() from the innermost guard, which writes the
// crash report and ends the process; outer guards never see it. A long routine keeps a
// TraceTag and moves it to the tag of each stage it enters.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace ug {

// Braces around groups of 5, 4, 3, 5 and 4 upper-case letters or digits, joined by "-".
bool IsWellFormedTag(std::string_view tag);

class TraceTag {
 public:
  constexpr TraceTag(const char* tag) : Current(tag) {}  // NOLINT: tags are literals
  void Stage(const char* tag) { Current = tag; }
  const char* Current;
};

// Builds the report text for the tag and the current failure and runs the crash handler.
[[noreturn]] void FatalError(const TLog& log, std::string_view tag);

// What the report says about the failure itself, when there is one.
struct TFailureInfo {
  std::string ClassName;
  std::uintptr_t Address = 0;
};

// Writes the screenshot and the report, shows the report and ends the process (code 1).
[[noreturn]] void CrashHandler(const TLog& log, const std::string& text, const TFailureInfo* failure);

// The failure's class name, demangled, when a C++ exception is being handled.
std::string CurrentExceptionClass();
// The failure's message (what() of a std::exception), empty when it has none.
std::string CurrentExceptionMessage();

template <class Body>
decltype(auto) Guarded(const TLog& log, const TraceTag& tag, Body&& body) {
  try {
    return body();
  } catch (const TProcessExit&) {
    throw;  // the process is ending: not a failure of this routine
  } catch (...) {
    FatalError(log, tag.Current);
  }
}

// Routes std::terminate and fatal signals to the crash handler, with this log's services.
void InstallCrashHandlers(const TLog& log);
void RemoveCrashHandlers();

}  // namespace ug
