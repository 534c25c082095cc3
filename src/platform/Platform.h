#pragma once
// The services the game is built from. The real program passes SDL-backed ones; tests
// pass a manual clock, recorded message boxes, no screen and an exit that throws.
#include <functional>
#include <optional>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/MessageBoxes.h"

namespace ug {

class IScreenCapture {
 public:
  virtual ~IScreenCapture() = default;
  // The picture on the screen now, or nullopt when there is none (headless).
  virtual std::optional<TImage> CaptureScreen() = 0;
};

class NoScreen final : public IScreenCapture {
 public:
  std::optional<TImage> CaptureScreen() override { return std::nullopt; }
};

struct TPlatform {
  IClock& Clock;
  IMessageBoxes& Boxes;
  IScreenCapture& Screen;
  IInput& Input;
  IAudio& Audio;
  // Ends the process with the code. It must not return; tests make it throw TProcessExit.
  std::function<void(int)> Exit;
};

// What a test's exit throws instead of ending the process. Guards let it pass.
struct TProcessExit {
  int Code;
};

}  // namespace ug
