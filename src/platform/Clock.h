#pragma once
// Time sources. Game logic reads time only from the cadencer, which reads it from a
// clock; the wall-clock part names the log lines and crash reports.

namespace ug {

struct TLocalTime {
  int Year = 2000, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double Seconds() = 0;
  // Local calendar date and time.
  virtual TLocalTime Now() = 0;
};

// The real clock: steady time and the local wall clock.
class SystemClock final : public IClock {
 public:
  double Seconds() override;
  TLocalTime Now() override;
};

// A clock that moves only when told to; tests and the headless verifier use it.
class ManualClock final : public IClock {
 public:
  double Seconds() override { return Time; }
  TLocalTime Now() override { return Wall; }
  void Advance(double dt) { Time += dt; }

  double Time = 0.0;
  TLocalTime Wall{2026, 12, 16, 14, 3, 7};
};

}  // namespace ug
