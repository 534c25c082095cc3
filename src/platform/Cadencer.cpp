#include "platform/Cadencer.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Scene.h"

namespace ug {

void TCadencer::SetEnabled(bool on) {
  if (on && !IsEnabled) {
    JustEnabled = true;
    // The time spent disabled does not count.
    HaveLastClock = Clock != nullptr;
    if (Clock) LastClock = Clock->Seconds();
  }
  IsEnabled = on;
}

TTimeEvent* TCadencer::FindEvent(const std::string& name) {
  for (auto& e : Events) {
    if (e.Name == name) return &e;
  }
  return nullptr;
}

void TCadencer::Tick(double clockSeconds, TScene& scene) {
  if (!IsEnabled) return;
  const double span = HaveLastClock && clockSeconds > LastClock ? clockSeconds - LastClock : 0.0;
  LastClock = clockSeconds;
  HaveLastClock = true;
  if (FixedFrame <= 0.0) {
    Owed = 0.0;
    Frame(span * Speed, scene);
    return;
  }
  // A long stall is not caught up beyond a second's worth of frames.
  constexpr int MostFrames = 64;
  // A clock that ticks in frames of its own rounds them: a millionth of a frame short is due.
  const double slack = FixedFrame * 1e-6;
  Owed = std::min(Owed + span * Speed, FixedFrame * MostFrames);
  if (Owed + slack < FixedFrame) {
    Frame(0.0, scene);
    return;
  }
  const double frame = FixedFrame, speed = Speed;
  while (Owed + slack >= frame) {
    Owed = std::max(0.0, Owed - frame);
    Frame(frame, scene);
    if (!IsEnabled || FixedFrame != frame || Speed != speed) {
      Owed = 0.0;
      break;
    }
  }
}

void TCadencer::Frame(double dt, TScene& scene) {
  if (!IsEnabled) return;
  CurrentTime += dt;
  FrameDt = dt;
  if (OnProgress) OnProgress(CurrentTime, dt);
  if (IsEnabled) {
    if (OnStep) OnStep(CurrentTime, dt);
    scene.Progress(dt, CurrentTime);
  }
  RunEvents();
  if (AfterEvents) AfterEvents();
}

void TCadencer::RunEvents() {
  const bool firstTick = JustEnabled;
  JustEnabled = false;
  // Index, not iterators: a handler may add events.
  for (size_t i = 0; i < Events.size(); ++i) {
    if (!Events[i].Enabled || Events[i].Running) continue;
    if (Events[i].Once) {
      if (!firstTick || Events[i].Done) continue;
      Events[i].Done = true;
      Events[i].Running = true;
      auto handler = Events[i].Handler;
      if (handler) handler(CurrentTime);
      Events[i].Running = false;
      continue;
    }
    if (Events[i].Period <= 0.0) continue;
    // Every period that has passed runs once, so the count does not depend on the
    // frame rate; a long stall is not caught up beyond a second's worth.
    int due = 0;
    while (CurrentTime - Events[i].LastTime >= Events[i].Period) {
      Events[i].LastTime += Events[i].Period;
      ++due;
    }
    const int cap = static_cast<int>(1.0 / Events[i].Period) + 1;
    if (due > cap) due = cap;
    for (int n = 0; n < due && IsEnabled && Events[i].Enabled; ++n) {
      Events[i].Running = true;
      auto handler = Events[i].Handler;
      if (handler) handler(CurrentTime);
      Events[i].Running = false;
    }
  }
}

}  // namespace ug
