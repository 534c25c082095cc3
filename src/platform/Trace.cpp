/*
 * Turns a failure into a crash report and ends the process. FatalError joins the trace tag with
 * the message and class of the exception being handled, so those two are filled in only while a
 * catch block is active. CrashHandler then tries a screenshot, shows the report in a box, writes
 * it to a log under the state path and exits with code 1. Failures of the screenshot or the box
 * are swallowed so that the later steps still run.
 */
#include "platform/Trace.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Files.h"
#include "platform/JpegFile.h"

namespace ug {
namespace {

constexpr char LineEnd[] = "\r\n";

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

// ddmmyyhhnnss
std::string Stamp(const TLocalTime& t) {
  // Day 5, month 3, year 2024 at 14:07:09 gives "050324140709", since TwoDigits keeps the last two
  // digits of the year.
  return TwoDigits(t.Day) + TwoDigits(t.Month) + TwoDigits(t.Year) + TwoDigits(t.Hour) +
         TwoDigits(t.Minute) + TwoDigits(t.Second);
}

std::string Demangle(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, so std::free must release it. On failure the
  // raw name is returned.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

bool IsWellFormedTag(std::string_view tag) {
  // Braces around five groups of 5, 4, 3, 5 and 4 letters or digits.
  static constexpr std::string_view shape = "(XXXXX-XXXX-XXX-XXXXX-XXXX)";
  if (tag.size() == shape.size() && (tag.front() != '{' || tag.back() != '}')) return false;
  if (tag.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    char c = tag[i];
    if (shape[i] == 'X') {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    } else if (c != shape[i] && i != 0 && i + 1 != shape.size()) {
      return false;
    }
  }
  return true;
}

std::string CurrentExceptionClass() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type ? Demangle(type->name()) : std::string();
}

std::string CurrentExceptionMessage() {
  // A bare throw with no current exception would call std::terminate, so this test must come
  // first.
  if (!std::current_exception()) return {};
  try {
    // Rethrowing lets the handlers below sort the exception by type. The caller's exception is
    // current again afterwards, so its class can still be read.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

void FatalError(const TLog& log, std::string_view tag) {
  std::string text = "Error code: " + std::string(tag);
  std::string message = CurrentExceptionMessage();
  if (!message.empty()) text += std::string(LineEnd) + LineEnd + message;
  TFailureInfo failure;
  failure.ClassName = CurrentExceptionClass();
  // An empty class name means no exception was active, and the null pointer leaves the type line
  // out of the report.
  CrashHandler(log, text, failure.ClassName.empty() ? nullptr : &failure);
}

void CrashHandler(const TLog& log, const std::string& text, const TFailureInfo* failure) {
  std::string report = text + LineEnd + LineEnd;
  if (failure != nullptr) {
    char line[512];
    std::snprintf(line, sizeof line, "Type of eclusion %s, adress 0x%8.8llx\r\n\r\n",
                  failure->ClassName.c_str(), static_cast<unsigned long long>(failure->Address));
    report += line;
  }

  const std::string shot = log.Paths.StatePath + "scr_" + Stamp(log.Platform.Clock.Now()) + ".jpg";
  try {
    if (auto picture = log.Platform.Screen.CaptureScreen()) WriteJpegFile(shot, *picture, 100);
  } catch (...) {
    // No screenshot: the report still goes out.
  }
  const std::string file = log.Paths.StatePath + "err_" + Stamp(log.Platform.Clock.Now()) + ".log";

  report +=
      "The program made critical mistake.\r\nBoth the screenshot and the saving of all useful "
      "information about\r\ncurrent state of game was made automaticaly into game folder "
      "as:\r\n\r\n" +
      shot + LineEnd + file +
      "\r\n\r\nPlease send these files to tecnical support for taking away of this "
      "mistake.\r\nSorry for such situation. Just now program will be closed.";

  try {
    log.Platform.Boxes.Show(report, "Critical error ", TMsgIcon::Error);
  } catch (const TProcessExit&) {
    throw;
  } catch (...) {
  }
  WriteFileAtomically(file, "---------------< Error msg >---------------\r\n" + report +
                                "\r\n-------------------------------------------\r\n");
  // Full screen on Linux hides no taskbar of ours: nothing to restore here.
  log.Platform.Exit(1);
  std::_Exit(1);  // an exit service must not return
}

}  // namespace ug
