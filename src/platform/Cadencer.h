#pragma once
// The frame clock. Each tick it calls the frame driver, progresses the scene and then runs
// the time events that are due, so events always run between frames. Its time only moves
// while it is enabled.
#include <functional>
#include <string>
#include <vector>

namespace ug {

class TScene;

// Named events run by the cadencer: periodic ones, and ones that run once at the first tick
// after the cadencer is enabled.
struct TTimeEvent {
  std::string Name;
  double Period = 0.0;        // seconds; 0 for a run-once event
  bool Once = false;
  bool Enabled = true;
  std::function<void(double time)> Handler;
  double LastTime = 0.0;      // cadencer time of the period last run
  bool Done = false;          // a run-once event that has run
  bool Running = false;       // never re-entered
};

class IClock;

class TCadencer {
 public:
  TCadencer() = default;
  // With a clock, time restarts from the moment of enabling; without, from the next tick.
  explicit TCadencer(IClock* clock) : Clock(clock) {}

  double CurrentTime = 0.0;   // seconds the cadencer has run
  // How many game seconds pass per clock second: 2 runs every motion and event twice as fast.
  double Speed = 1.0;
  // When above 0, every frame is this many game seconds and a tick plays as many as the
  // clock has made due at the speed (none while the speed is 0: then one frame of no time
  // keeps the screen's handlers running). A watched recording steps this way, so where it
  // gets to does not depend on the display's frame rate.
  double FixedFrame = 0.0;
  double FrameDt = 0.0;                                       // the length of the frame under way
  std::function<void(double newTime, double dt)> OnProgress;  // the frame driver
  // After the frame driver, before the scene's nodes progress: the world's own step.
  std::function<void(double newTime, double dt)> OnStep;
  std::function<void()> AfterEvents;  // after the frame's events: the view catches up
  std::vector<TTimeEvent> Events;

  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool on);

  // One tick at clock time clockSeconds (any monotonic clock): one frame, or with a fixed
  // frame those due (fewer when a frame changes the speed or the frame).
  void Tick(double clockSeconds, TScene& scene);
  // One frame of dt game seconds, whatever the clock says (a paused replay stepped a frame).
  void Frame(double dt, TScene& scene);

  TTimeEvent* FindEvent(const std::string& name);

  // The clock reading of the last tick, and setting it: the next tick's time is measured
  // from there (a game put back to an earlier moment on a clock that can be set back).
  double LastClockReading() const { return LastClock; }
  void ResumeFrom(double clockSeconds) {
    LastClock = clockSeconds;
    HaveLastClock = true;
  }

 private:
  void RunEvents();

  IClock* Clock = nullptr;
  bool IsEnabled = false;
  bool HaveLastClock = false;
  double LastClock = 0.0;
  bool JustEnabled = false;
  double Owed = 0.0;  // game seconds due and not yet played in fixed frames
};

}  // namespace ug
