// Failures that no guard catches: std::terminate and fatal signals.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/Trace.h"

namespace ug {
namespace {

// A signal handler can only find the log through a static: this is the one place.
const TLog* CrashLog = nullptr;
std::terminate_handler PreviousTerminate = nullptr;
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::vector<char> AltStack;

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void RestoreDefaultSignals() {
  for (int sig : FatalSignals) std::signal(sig, SIG_DFL);
}

void OnTerminate() {
  const TLog* log = CrashLog;
  if (log == nullptr) std::abort();
  CrashLog = nullptr;  // a failure inside the handler must not come back here
  RestoreDefaultSignals();
  TFailureInfo failure;
  failure.ClassName = CurrentExceptionClass();
  std::string message = CurrentExceptionMessage();
  if (message.empty()) message = "Unhandled failure";
  CrashHandler(*log, message, failure.ClassName.empty() ? nullptr : &failure);
}

void OnSignal(int sig, siginfo_t* info, void*) {
  const TLog* log = CrashLog;
  RestoreDefaultSignals();
  if (log == nullptr) {
    std::raise(sig);
    return;
  }
  CrashLog = nullptr;
  TFailureInfo failure;
  failure.ClassName = SignalName(sig);
  failure.Address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  CrashHandler(*log, std::string("Signal ") + SignalName(sig) + ": " + strsignal(sig), &failure);
}

}  // namespace

void InstallCrashHandlers(const TLog& log) {
  CrashLog = &log;
  PreviousTerminate = std::set_terminate(OnTerminate);
  if (AltStack.empty()) {
    AltStack.resize(1 << 16);  // room to report a stack overflow
    stack_t ss{};
    ss.ss_sp = AltStack.data();
    ss.ss_size = AltStack.size();
    sigaltstack(&ss, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : FatalSignals) sigaction(sig, &action, nullptr);
}

void RemoveCrashHandlers() {
  CrashLog = nullptr;
  if (PreviousTerminate != nullptr) std::set_terminate(PreviousTerminate);
  RestoreDefaultSignals();
}

}  // namespace ug
