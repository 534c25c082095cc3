#pragma once
// A whole game in a fresh temporary working folder, on a manual clock, with recorded
// message boxes, no screen and an exit that throws TProcessExit.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "world/Game.h"

namespace ug::test {

class TTestGame {
 public:
  TTestGame();
  ~TTestGame();

  ug::TGame& operator*() { return *Game; }
  ug::TGame* operator->() { return Game.get(); }

  // Writes a file under the working folder, making its folders.
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;
  // The lines of log.txt (without line ends).
  std::vector<std::string> LogLines() const;

  std::filesystem::path Folder;
  ug::THeadlessPlatform Services;
  ug::ManualClock& Clock = Services.Clock;
  ug::RecordedMessageBoxes& Boxes = Services.Boxes;
  ug::NoScreen& Screen = Services.Screen;
  ug::ScriptedInput& Input = Services.Input;
  ug::SilentAudio& Audio = Services.Audio;
  ug::TPlatform& Platform = Services.Platform;
  std::unique_ptr<ug::TGame> Game;
};

// The number of a process that has ended and been reaped: a writer killed long ago.
int DeadProcessId();

}  // namespace ug::test
