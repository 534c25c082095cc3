/*
 * Gives the process's age by subtracting its start time from the present, both in milliseconds
 * since boot.
 */
#include "platform/ProcessTime.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace ug {
namespace {

double BootMs() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The kernel's start time of the process, in clock ticks since boot (field 22 of stat).
double ProcessStartMs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name in field 2 may itself hold spaces or brackets, so counting starts after the
  // last ")".
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return BootMs();
  std::istringstream fields(stat.substr(close + 1));
  std::string skipped;
  for (int field = 3; field < 22; ++field) fields >> skipped;
  long long ticks = -1;
  if (!(fields >> ticks) || ticks < 0) return BootMs();
  // At 100 ticks a second, 250 ticks become 2500 ms.
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double ProcessMilliseconds() {
  // Read once; if stat cannot be parsed, the count starts at this first call.
  static const double start = ProcessStartMs();
  return BootMs() - start;
}

}  // namespace ug
