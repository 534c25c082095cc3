// Program entry: the game's window, its services, and the frame loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "persist/Config.h"
#include "platform/ProcessTime.h"
#include "platform/Trace.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/sdl/FrameLog.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlMessageBoxes.h"
#include "platform/sdl/SdlWindow.h"
#include "ui/Focus.h"
#include "ui/InputHandlers.h"
#include "ui/VideoMode.h"
#include "world/TextFields.h"

namespace {

// The screenshot of the crash report comes from the last frame drawn.
class FrameCapture final : public ug::IScreenCapture {
 public:
  // Gives no image until main has set both pointers, so a crash during start-up is reported
  // without a screenshot. The pointers are borrowed, not owned.
  std::optional<ug::TImage> CaptureScreen() override {
    if (!Renderer || !Window) return std::nullopt;
    const glm::ivec2 size = Window->DrawableSize();
    return Renderer->ReadPixels(size.x, size.y);
  }
  ug::GlRenderer* Renderer = nullptr;
  ug::SdlWindow* Window = nullptr;
};

std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  // On Linux this link names the running program however it was started. Where it cannot be read,
  // argv[0] is resolved against the current folder.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0);
  return self.parent_path().string();
}

// What the window shows of the game's display settings.
struct TShownMode {
  bool FullScreen = false, Minimised = false, Bordered = true;
  int Width = 0, Height = 0;
  bool Native = false;
  bool operator==(const TShownMode&) const = default;
};

// The mode the settings ask for, as the game's video-mode switch sets it.
TShownMode SettingsMode(const ug::TSettings& s) {
  return {s.FullScreen, false, !s.FullScreen, s.ScreenWidth, s.ScreenHeight, s.NativeResolution};
}

TShownMode WantedMode(const ug::TGame& g) {
  const ug::TVideo& v = g.Video;
  const ug::TSettings& s = g.Settings;
  return {v.FullScreen.Active, v.Minimised, v.Main.Bordered, s.ScreenWidth, s.ScreenHeight, s.NativeResolution};
}

// The native size opens the window as the player left it; a fixed one at its own size.
glm::ivec2 WindowSizeFor(const ug::TSettings& s) {
  return s.NativeResolution ? glm::ivec2(s.WindowWidth, s.WindowHeight) : glm::ivec2(0, 0);
}

// The window's size as the player leaves it, kept for the next start.
void RememberWindowSize(ug::TGame& g, const ug::SdlWindow& window) {
  if (window.FullScreen() || window.Minimised() || g.Video.FullScreen.Active) return;
  const glm::ivec2 size = window.WindowSize();
  if (size.x < ug::MinWindowWidth || size.y < ug::MinWindowHeight) return;
  g.Settings.WindowWidth = size.x;
  g.Settings.WindowHeight = size.y;
}

bool WantedVSync(const ug::TGame& g) {
  return g.Video.FullScreen.Active ? g.Video.FullScreen.VSync : g.Video.Window.VSync;
}

// Keeps the window in the mode and the vertical sync the game wants.
struct TWindowModes {
  TShownMode Shown;
  // -1 matches neither 0 nor 1, which forces the next Follow to set vertical sync.
  int ShownVSync = -1;

  void Follow(ug::TGame& g, ug::SdlWindow& window) {
    if (WantedMode(g) != Shown) {
      Shown = WantedMode(g);
      window.Apply(g.Video, Shown.Width, Shown.Height, WindowSizeFor(g.Settings));
      ShownVSync = -1;
      // Showing the window while pausing activates it; the game expects to hear of that.
      if (g.Ui.MinimisedByPause) ug::ResumeGame(g);
    }
    if (ShownVSync != static_cast<int>(WantedVSync(g))) {
      ShownVSync = WantedVSync(g);
      window.SetVSync(ShownVSync != 0);
    }
  }

  // Until loading has read the settings, the game's mode is its defaults, not the player's.
  void FollowView(ug::TGame& g, ug::SdlWindow& window, bool settingsLoaded) {
    if (settingsLoaded) {
      Follow(g, window);
      RememberWindowSize(g, window);
    }
    // A view of another shape (full screen, a window resized) moves what keeps to its edges.
    const glm::ivec2 view = window.DrawableSize();
    if (view == glm::ivec2(g.Video.ViewWidth, g.Video.ViewHeight)) return;
    g.Video.ViewWidth = view.x;
    g.Video.ViewHeight = view.y;
    if (settingsLoaded) ug::PlaceScreenEdges(g);
  }
};

// Window events go to the game's handlers.
void Dispatch(ug::TGame& g, ug::SdlWindow& window, const ug::TWindowEvent& e) {
  // The window is told of the event before the game's handler runs, so it already knows which
  // event is being handled.
  window.Handling(e);
  switch (e.Kind) {
    case ug::TWindowEvent::FocusLost: ug::PauseGame(g); break;
    case ug::TWindowEvent::FocusGained: ug::ResumeGame(g); break;
    case ug::TWindowEvent::KeyDown: ug::FormKeyDown(g, e.Value); break;
    case ug::TWindowEvent::KeyRepeat: ug::FormKeyRepeat(g, e.Value); break;
    case ug::TWindowEvent::Character: ug::FormKeyPress(g, static_cast<unsigned char>(e.Value)); break;
    case ug::TWindowEvent::MouseMove: ug::FormMouseMove(g, e.At.x, e.At.y); break;
    case ug::TWindowEvent::MouseDown: ug::FormMouseDown(g, e.Value); break;
    case ug::TWindowEvent::Wheel: ug::FormMouseWheel(g, e.Value); break;
    case ug::TWindowEvent::MouseUp: ug::FormMouseUp(g, e.Value); break;
  }
}

}  // namespace

constexpr char Usage[] =
    "usage: ugrak [--language ru|en|de|fr|es|uk] [--level NAME | --pack FILE N | --edit FILE]\n"
    "       ugrak --help | --version\n";

constexpr char Help[] =
    "  --language L  play in Russian (ru), English (en), German (de), French (fr), Spanish (es)\n"
    "                or Ukrainian (uk), and keep that choice; without it and without a language\n"
    "                in config.ini, the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG the game\n"
    "                speaks, else Russian\n"
    "  --level NAME  after the intro, play the level file NAME (.ugl or .vkl) of the Levels folder\n"
    "  --pack FILE N after the intro, play level N of the level pack FILE\n"
    "  --edit FILE   after the intro, open the level editor on FILE (a level file, .vkl, or\n"
    "                its notation, .txt; a new level when FILE does not exist yet)\n"
    "  --help        show this help and end\n"
    "  --version     show the version and end\n"
    "Installed, the game keeps config.ini in $XDG_CONFIG_HOME/ugrak, save.dat, replays,\n"
    "the Levels folder and your packs (packs/) in $XDG_DATA_HOME/ugrak, and log.txt in\n"
    "$XDG_STATE_HOME/ugrak. Run from its build folder, it keeps them all there.\n";

constexpr char Version[] = "ugrak " UG_VERSION "\n";

// What the command line asked for. An empty File means the main menu, and Number stays -1 unless a
// pack level was chosen.
struct TArguments {
  std::string File;  // the level to play instead of the menu
  int Number = -1;
  std::optional<ug::TLanguage> Language;
  std::optional<std::string> Edit;
  bool Help = false, Version = false;
};

// False when the arguments make no sense.
bool ReadArguments(int argc, char** argv, const ug::TPaths& paths, TArguments& out) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help and version count just as the sole argument; beside others they fall through to the final
  // else and are refused. The assignment doubles as the return value true.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return out.Help = true;
  if (args.size() == 1 && args[0] == "--version") return out.Version = true;
  bool level = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // The number of arguments after this one. It is tested before args[i + 1] is read, which keeps
    // that index inside the list.
    const size_t left = args.size() - i - 1;
    // A second --language is refused. The flag named level does the same for --level, --edit and
    // --pack together, so at most one of the three can be given.
    if (args[i] == "--language" && left >= 1 && !out.Language) {
      out.Language = ug::ParseLanguage(args[++i]);
      if (!out.Language) return false;
    } else if (args[i] == "--level" && left >= 1 && !level && !args[i + 1].empty()) {
      level = true;
      out.File = args[++i];
      out.Number = -1;
      // "--level cave" looks for Levels/cave.ugl and takes it if it exists, otherwise cave.vkl,
      // without checking that one. A dot anywhere in the name counts as an extension.
      if (out.File.find('.') == std::string::npos) {  // the extension is optional
        const std::string base = paths.WorkPath + "Levels/" + out.File;
        out.File += std::filesystem::exists(base + ".ugl") ? ".ugl" : ".vkl";
      }
    } else if (args[i] == "--edit" && left >= 1 && !level && !args[i + 1].empty()) {
      level = true;
      // Made absolute at once, so the path no longer depends on the current folder.
      out.Edit = std::filesystem::absolute(args[++i]).string();
    } else if (args[i] == "--pack" && left >= 2 && !level) {
      // Level numbers start at 1. For "--pack my.pack 3" the file is args[i + 1] and the number
      // args[i + 2]; i then moves on by 2 and the loop's own step passes the number.
      const auto n = ug::ParseInt(args[i + 2]);
      if (!n || *n < 1 || args[i + 1].empty()) return false;
      level = true;
      out.File = args[i + 1];
      out.Number = *n;
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// The exit status when the program ends before the game starts: no folders for the
// player's files, arguments that make no sense, --help or --version.
std::optional<int> EndsBeforeTheGame(int argc, char** argv, const ug::TPaths& paths, TArguments& arguments) {
  if (!paths.Error.empty()) {
    std::fprintf(stderr, "ugrak: %s\n", paths.Error.c_str());
    return 1;
  }
  if (!ReadArguments(argc, argv, paths, arguments)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (arguments.Help || arguments.Version) {
    std::fputs(arguments.Version ? Version : Usage, stdout);
    if (arguments.Help) std::fputs(Help, stdout);
    return 0;
  }
  return std::nullopt;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == ug::MessageBoxOption) {
    return ug::RunMessageBoxProcess(argv[2], argv[3], argv[4]);
  }
  const ug::TPaths paths = ug::ChoosePaths(ProgramFolder(argv[0]), [](const char* name) { return std::getenv(name); });
  TArguments arguments;
  if (const std::optional<int> status = EndsBeforeTheGame(argc, argv, paths, arguments)) return *status;
  // The window opens in the mode config.ini asks for: no window flashing up before a
  // switch to full screen. Loading reads the file again and logs what it finds.
  const ug::TSettings startSettings = ug::ReadConfigFile(paths.ConfigFile);
  ug::SdlWindow window("Ugrak 1.2", startSettings.ScreenWidth, startSettings.ScreenHeight, startSettings.FullScreen,
                       WindowSizeFor(startSettings));
  if (!window.Ready()) {
    std::fprintf(stderr, "ugrak: cannot open a window with OpenGL 3.3: %s\n", SDL_GetError());
    return 1;
  }
  ug::SystemClock clock;
  ug::SdlMessageBoxes boxes;
  FrameCapture screen;
  ug::OpenAlAudio audio;
  ug::TPlatform platform{clock, boxes, screen, window, audio, [](int code) { std::_Exit(code); }};
  ug::TApplication app(platform, paths);
  ug::TGame& g = app.Game();
  g.Session.StartLevelFile = arguments.File;
  g.Session.StartLevelNumber = arguments.Number;
  g.Session.StartLanguage = arguments.Language;
  g.Session.SystemLanguage = ug::SystemLanguage([](const char* name) -> const char* { return std::getenv(name); });
  g.Session.StartEditFile = arguments.Edit;
  ug::InstallCrashHandlers(g.Log);
  ug::GlRenderer renderer;
  renderer.ReleaseUploadedPictures();
  screen.Renderer = &renderer;
  screen.Window = &window;
  bool reportStartup = g.Log.Milliseconds;  // UGRAK_REPORT_STARTUP, as the application read it
  ug::FrameLog frames;
  g.Repaint = [&] {
    if (window.Minimised()) return;
    const glm::ivec2 size = window.DrawableSize();
    renderer.Draw(g.RenderView(), size.x, size.y);
    frames.Drawn(size, static_cast<int>(g.Ui.GameState),
                 g.Ui.GameState == ug::TGameState::Load || g.Ui.GameState == ug::TGameState::Intro);
    window.Swap();
    frames.Presented();
  };

  TWindowModes modes{SettingsMode(startSettings)};
  const auto frameTime = std::chrono::microseconds(1000000 / 60);
  auto next = std::chrono::steady_clock::now();
  while (window.Pump() && !g.Session.CloseRequested) {
    const glm::ivec2 desktop = window.DesktopSize();
    g.Video.ScreenWidth = desktop.x;
    g.Video.ScreenHeight = desktop.y;
    for (const ug::TWindowEvent& e : window.TakeEvents()) Dispatch(g, window, e);
    modes.FollowView(g, window, app.SettingsLoaded());
    g.Cadencer.Tick(clock.Seconds(), g.Scene);
    if (!window.Minimised()) {
      g.Repaint();
      if (reportStartup && g.Ui.GameState == ug::TGameState::Intro) {
        std::fprintf(stderr, "first intro frame after %.0f ms\n", ug::ProcessMilliseconds());
        reportStartup = false;
      }
    }
    // Vsync is not honoured everywhere: never run faster than 60 frames a second.
    next += frameTime;
    const auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  // A quit that neither the player's menu nor the window's close asked for came from a
  // signal: the close path writes what it can and waits for nobody.
  if (!g.Session.CloseRequested && !window.Closed()) boxes.Unattended();
  app.Close();
  return 0;
}
