// Program entry: the game's window, its services, and the frame loop.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <epoxy/gl.h>

#include "app/MainForm.h"
#include "platform/Trace.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlMessageBoxes.h"
#include "platform/sdl/SdlWindow.h"
#include "ui/Focus.h"
#include "ui/InputHandlers.h"

namespace {

// The screenshot of the crash report comes from the last frame drawn.
class FrameCapture final : public ug::IScreenCapture {
 public:
  std::optional<ug::TImage> CaptureScreen() override {
    if (!Renderer || !Window) return std::nullopt;
    const glm::ivec2 size = Window->DrawableSize();
    return Renderer->ReadPixels(size.x, size.y);
  }
  ug::GlRenderer* Renderer = nullptr;
  ug::SdlWindow* Window = nullptr;
};

// UGRAK_FRAME_LOG=path appends a line per presented frame for bench/measure-window.sh:
// milliseconds since the process began, the drawable's size, the game state and, while the
// game loads or shows the intro, the number of pixels of the frame that are not black.
// Reading the pixels back stalls the pipeline: it stops once the intro is over.
class FrameLog {
 public:
  FrameLog() {
    const char* path = std::getenv("UGRAK_FRAME_LOG");
    if (path == nullptr || *path == '\0') return;
    File = std::fopen(path, "a");
    if (File != nullptr) std::setvbuf(File, nullptr, _IOLBF, 0);  // a killed game keeps its lines
    StartMs = ProcessStartMs();
  }
  ~FrameLog() {
    if (File != nullptr) std::fclose(File);
  }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Before the swap, while the back buffer still holds the frame. Read in bands of rows so
  // that the measuring adds no picture-sized buffer to the peak memory it reports.
  void Drawn(glm::ivec2 size, int state) {
    Size = size;
    State = state;
    Lit = -1;
    if (File == nullptr || (state != ug::gsLoad && state != ug::gsIntro)) return;
    Lit = 0;
    constexpr int BandRows = 16;
    Band.resize(static_cast<size_t>(std::max(size.x, 0)) * BandRows * 4);
    for (int y = 0; y < size.y; y += BandRows) {
      const int rows = std::min(BandRows, size.y - y);
      glReadPixels(0, y, size.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, Band.data());
      for (size_t i = 0; i < static_cast<size_t>(size.x) * rows * 4; i += 4) {
        Lit += (Band[i] | Band[i + 1] | Band[i + 2]) != 0;
      }
    }
  }

  void Presented() {
    if (File == nullptr) return;
    std::fprintf(File, "%.1f %dx%d %d", BootMs() - StartMs, Size.x, Size.y, State);
    if (Lit >= 0) std::fprintf(File, " %ld", Lit);
    std::fputc('\n', File);
  }

 private:
  static double BootMs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
  }
  // The kernel's start time of the process, in clock ticks since boot (field 22 of stat).
  static double ProcessStartMs() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return BootMs();
    std::istringstream fields(stat.substr(close + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    long long ticks = -1;
    if (!(fields >> ticks) || ticks < 0) return BootMs();
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  std::FILE* File = nullptr;
  double StartMs = 0;
  glm::ivec2 Size{};
  int State = 0;
  long Lit = -1;
  std::vector<std::uint8_t> Band;
};

std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0);
  return self.parent_path().string();
}

// What the window shows of the game's display settings.
struct TShownMode {
  bool FullScreen = false, Minimised = false, Bordered = true;
  int Width = 0, Height = 0;
  bool operator==(const TShownMode&) const = default;
};

TShownMode WantedMode(const ug::TGame& g) {
  const ug::TVideo& v = g.Video;
  return {v.FullScreen.Active, v.Minimised, v.Main.Bordered, g.Settings.ScreenWidth, g.Settings.ScreenHeight};
}

bool WantedVSync(const ug::TGame& g) {
  return g.Video.FullScreen.Active ? g.Video.FullScreen.VSync : g.Video.Window.VSync;
}

// Window events go to the game's handlers.
void Dispatch(ug::TGame& g, const ug::TWindowEvent& e) {
  switch (e.Kind) {
    case ug::TWindowEvent::FocusLost: ug::PauseGame(g); break;
    case ug::TWindowEvent::FocusGained: ug::ResumeGame(g); break;
    case ug::TWindowEvent::KeyDown: ug::FormKeyDown(g, e.Value); break;
    case ug::TWindowEvent::Character: ug::FormKeyPress(g, static_cast<unsigned char>(e.Value)); break;
    case ug::TWindowEvent::MouseMove: ug::FormMouseMove(g, e.At.x, e.At.y); break;
    case ug::TWindowEvent::MouseDown: ug::FormMouseDown(g, e.Value); break;
    case ug::TWindowEvent::MouseUp: ug::FormMouseUp(g, e.Value); break;
  }
}

}  // namespace

constexpr char Usage[] =
    "usage: ugrak [--level NAME | --pack FILE N]\n"
    "  --level NAME  after the intro, play the level file NAME (.ugl or .vkl) of the Levels folder\n"
    "  --pack FILE N after the intro, play level N of the level pack FILE\n";

// The level to play instead of the menu; false when the arguments make no sense.
bool ReadArguments(int argc, char** argv, std::string& file, int& number) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return true;
  if (args.size() == 2 && args[0] == "--level" && !args[1].empty()) {
    file = args[1];
    number = -1;
    if (file.find('.') == std::string::npos) {  // the extension is optional
      const std::string base = ProgramFolder(argv[0]) + "/Levels/" + file;
      file += std::filesystem::exists(base + ".ugl") ? ".ugl" : ".vkl";
    }
    return true;
  }
  if (args.size() == 3 && args[0] == "--pack") {
    const auto n = ug::ParseInt(args[2]);
    if (!n || *n < 1 || args[1].empty()) return false;
    file = args[1];
    number = *n;
    return true;
  }
  return false;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == ug::MessageBoxOption) {
    return ug::RunMessageBoxProcess(argv[2], argv[3], argv[4]);
  }
  std::string startFile;
  int startNumber = -1;
  if (!ReadArguments(argc, argv, startFile, startNumber)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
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
  g.Session.StartLevelFile = startFile;
  g.Session.StartLevelNumber = startNumber;
  ug::InstallCrashHandlers(g.Log);
  ug::GlRenderer renderer;
  screen.Renderer = &renderer;
  screen.Window = &window;
  bool reportStartup = std::getenv("UGRAK_REPORT_STARTUP") != nullptr;
  FrameLog frames;
  g.Repaint = [&] {
    if (window.Minimised()) return;
    const glm::ivec2 size = window.DrawableSize();
    renderer.Draw(g.RenderView(), size.x, size.y);
    frames.Drawn(size, g.Ui.GameState);
    window.Swap();
    frames.Presented();
  };

  TShownMode shown;
  int shownVSync = -1;
  const auto frameTime = std::chrono::microseconds(1000000 / 60);
  auto next = std::chrono::steady_clock::now();
  while (window.Pump() && !g.Session.CloseRequested) {
    const glm::ivec2 desktop = window.DesktopSize();
    g.Video.ScreenWidth = desktop.x;
    g.Video.ScreenHeight = desktop.y;
    for (const ug::TWindowEvent& e : window.TakeEvents()) Dispatch(g, e);
    if (WantedMode(g) != shown) {
      shown = WantedMode(g);
      window.Apply(g.Video, shown.Width, shown.Height);
      shownVSync = -1;
      // Showing the window while pausing activates it; the game expects to hear of that.
      if (g.Ui.MinimisedByPause) ug::ResumeGame(g);
    }
    if (shownVSync != static_cast<int>(WantedVSync(g))) {
      shownVSync = WantedVSync(g);
      window.SetVSync(shownVSync != 0);
    }
    g.Cadencer.Tick(clock.Seconds(), g.Scene);
    if (!window.Minimised()) {
      g.Repaint();
      if (reportStartup && g.Ui.GameState == ug::gsIntro) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::fprintf(stderr, "first intro frame after %lld ms\n", static_cast<long long>(ms.count()));
        reportStartup = false;
      }
    }
    // Vsync is not honoured everywhere: never run faster than 60 frames a second.
    next += frameTime;
    const auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  form.Close();
  return 0;
}
