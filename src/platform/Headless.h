#pragma once
// The services of a game with no window, no device and no player: a manual clock, message
// boxes that are kept and answered, no screen, scripted input, silent audio, and an exit
// that throws TProcessExit. Tests and the headless verifier run the game on them.
#include "platform/Platform.h"

namespace ug {

struct THeadlessPlatform {
  THeadlessPlatform() = default;
  THeadlessPlatform(const THeadlessPlatform&) = delete;
  THeadlessPlatform& operator=(const THeadlessPlatform&) = delete;

  ManualClock Clock;
  RecordedMessageBoxes Boxes;
  NoScreen Screen;
  ScriptedInput Input;
  SilentAudio Audio;
  TPlatform Platform{Clock, Boxes, Screen, Input, Audio, [](int code) { throw TProcessExit{code}; }};
};

}  // namespace ug
