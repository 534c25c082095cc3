// Program entry: the game's window, its services, and the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "frame/MainForm.h"
#include "frame/UGAssert.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlMessageBoxes.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// The screenshot of the crash report comes from the last frame drawn.
class FrameCapture final : public ug::IScreenCapture {
 public:
  std::optional<ug::TImage> CaptureScreen() override {
    return Renderer && Window ? Renderer->ReadPixels(Window->ViewSize().x, Window->ViewSize().y) : std::nullopt;
  }
  ug::GlRenderer* Renderer = nullptr;
  ug::SdlWindow* Window = nullptr;
};

std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0);
  return self.parent_path().string();
}

}  // namespace

int main(int, char** argv) {
  ug::SdlWindow window("Ugrak 1.2", 800, 600, false);
  if (!window.Ready()) {
    std::fprintf(stderr, "ugrak: cannot open a window with OpenGL 3.3: %s\n", SDL_GetError());
    return 1;
  }
  ug::SystemClock clock;
  ug::SdlMessageBoxes boxes;
  FrameCapture screen;
  ug::OpenAlAudio audio;
  ug::TPlatform platform{clock, boxes, screen, window, audio, [](int code) { std::_Exit(code); }};
  ug::TFrmMain form(platform, ProgramFolder(argv[0]));
  ug::TGame& g = form.Game();
  ug::InstallCrashHandlers(g);
  ug::GlRenderer renderer;
  screen.Renderer = &renderer;
  screen.Window = &window;

  ug::TVideo shown = g.Video;
  const auto frameTime = std::chrono::microseconds(1000000 / 60);
  auto next = std::chrono::steady_clock::now();
  while (window.Pump()) {
    const glm::ivec2 pointer = window.PointerInView();
    g.World.MouseX = pointer.x;
    g.World.MouseY = pointer.y;
    if (g.Video.FullScreen.Active != shown.FullScreen.Active || g.World.Settings.ScreenWidth != shown.Main.ClientWidth) {
      window.Apply(g.World.Settings.ScreenWidth, g.World.Settings.ScreenHeight, g.Video.FullScreen.Active);
      window.SetVSync(g.World.Settings.VSync);
      shown = g.Video;
      shown.Main.ClientWidth = g.World.Settings.ScreenWidth;
    }
    g.Cadencer.Tick(clock.Seconds(), g.Scene);
    const glm::ivec2 size = window.ViewSize();
    renderer.Draw(g, size.x, size.y);
    window.Swap();
    // Vsync is not honoured everywhere: never run faster than 60 frames a second.
    next += frameTime;
    const auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  form.Close();
  return 0;
}
