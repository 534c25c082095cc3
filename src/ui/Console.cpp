#include "ui/Console.h"

#include <algorithm>
#include <string_view>

#include "effects/Sound.h"
#include "ui/VideoMode.h"
#include "platform/Trace.h"
#include "platform/Files.h"
#include "replay/Replay.h"
#include "replay/ReplayFiles.h"
#include "rules/Bonuses.h"
#include "rules/LevelStart.h"
#include "rules/SceneRestart.h"
#include "ui/Dialogs.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr char Ok[] = "ok";
constexpr char Unknown[] = "unknown command";
constexpr char NotFound[] = "file not found";
constexpr char NumericError[] = "numeric error";

TLevelPack* CurrentPack(TSession& s) {
  if (s.CurrentPack < 0 || s.CurrentPack >= static_cast<int>(s.LevelPacks.size())) return nullptr;
  return &s.LevelPacks[static_cast<size_t>(s.CurrentPack)];
}

// Levels past the pack's end are refused with its level count; without a pack every
// level is past the end.
bool PastLastLevel(TSession& s, int level, std::string& reply) {
  const TLevelPack* pack = CurrentPack(s);
  const int count = pack ? pack->LevelCount : 0;
  if (pack && level <= count) return false;
  reply = "max level: " + std::to_string(count);
  return true;
}

std::string ShowOrHide(TGame& g, std::string_view what, bool show) {
  TFormObjects& f = g.Form;
  if (what == "debuginfo") {
    f.HTDebugInfo->Visible = f.HSDebug->Visible = show;
    return Ok;
  }
  if (what == "grid") {
    f.XYZGrid->Visible = show;
    return Ok;
  }
  if (what == "cinema") {
    // Play goes on between the bars.
    HideConsole(g);
    g.Ui.CinemaNextState = gsGame;
    if (show) {
      CinemaBarsIn(g);
    } else {
      CinemaBarsOut(g);
    }
    return Ok;
  }
  return Unknown;
}

std::string Switch(TGame& g, std::string_view what, bool on) {
  if (what == "vsync") {
    // Both views, for this run only: the setting stays as config.ini has it.
    g.Video.FullScreen.VSync = g.Video.Window.VSync = on;
    return Ok;
  }
  if (what == "highspeed") {
    g.Cadencer.Speed = on ? 2.0 : 1.0;
    return Ok;
  }
  return Unknown;
}

std::string ReplayCommand(TGame& g, std::string_view sub, const std::string& name) {
  TWorld& w = g.World;
  if (sub == "save") {
    if (name.empty()) return Unknown;
    SaveReplay(g, name);
    return Ok;
  }
  if (sub == "load") {
    if (!FileExists(g.Paths.WorkPath + name + ".ugr")) return NotFound;
    LoadReplay(g, name, true);
    return Ok;
  }
  if (sub == "clear") {
    w.ReplaySteps.clear();
    return Ok;
  }
  if (sub == "play") {
    HideConsole(g);
    StartPlayback(g);
    return Ok;
  }
  if (sub == "repeat") {
    const auto n = ParseInt(name);
    if (!n) return NumericError;
    w.ReplayRepeats = *n;
    return Ok;
  }
  return Unknown;
}

// A single level in the Levels folder: name.ugl, else name.vkl.
std::string LoadSingleLevel(TGame& g, const std::string& name) {
  std::string file;
  for (const char* extension : {".ugl", ".vkl"}) {
    if (FileExists(g.Paths.WorkPath + "Levels/" + name + extension)) {
      file = name + extension;
      break;
    }
  }
  if (file.empty()) return NotFound;
  HideConsole(g);
  PlayLevel(g, file, -1);
  return Ok;
}

std::string LevelCommand(TGame& g, std::string_view sub, const std::string& arg) {
  if (sub == "jump") {
    const auto n = ParseInt(arg);
    if (!n) return NumericError;
    std::string reply;
    if (PastLastLevel(g.Session, *n, reply)) return reply;
    g.Session.CurrentLevel = *n;
    LoadLevel(g, CurrentPack(g.Session)->FileName, *n);
    ChangeState(g, gsGame);
    HideConsole(g);
    return Ok;
  }
  if (sub == "restart") {
    RestartLevel(g);
    ChangeState(g, gsGame);
    HideConsole(g);
    return Ok;
  }
  if (sub == "load") return LoadSingleLevel(g, arg);
  return Unknown;
}

// Only the width counts: the height comes with it.
std::string Resolution(TGame& g, std::string_view size) {
  const size_t x = size.find('x');
  const std::string_view width = x == std::string_view::npos ? std::string_view() : size.substr(0, x);
  if (width == "800") {
    g.Settings.ScreenWidth = 800;
    g.Settings.ScreenHeight = 600;
  } else if (width == "1024") {
    g.Settings.ScreenWidth = 1024;
    g.Settings.ScreenHeight = 768;
  } else {
    return Unknown;
  }
  ChangeState(g, gsGame);
  HideConsole(g);
  ApplyVideoMode(g);
  return Ok;
}

std::string SetCommand(TGame& g, std::string_view sub, const std::string& arg) {
  if (sub == "title") {
    ShowFloatingMessage(g, arg, ColorTitle);
    return Ok;
  }
  if (sub == "music" && arg == "random") {
    const int track = 1 + g.Random.Int(4);
    PlayMusic(g, track);
    return "ok(" + std::to_string(track) + ")";
  }
  if (sub != "lifes" && sub != "music" && sub != "completed") return Unknown;
  const auto n = ParseInt(arg);
  if (!n) return NumericError;
  if (sub == "lifes") {
    g.Session.Lives = *n;
    CountersChanged(g);
  } else if (sub == "music") {
    PlayMusic(g, *n);
  } else {
    std::string reply;
    if (PastLastLevel(g.Session, *n, reply)) return reply;
    CurrentPack(g.Session)->CompletedLevels = *n;
  }
  return Ok;
}

}  // namespace

void OpenConsole(TGame& g) {
  Guarded(g, "{I2NZX-UMZF-R7L-NBTPV-FMKG}", [&] { ChangeState(g, gsConsole); });
}

void ShowConsolePanel(TGame& g) { g.Form.HTConsole->Visible = g.Form.HSConsole->Visible = true; }

void HideConsole(TGame& g) {
  Guarded(g, "{GHABU-IJPT-WKQ-1RVMD-L1JN}", [&] {
    g.Form.HTConsole->Visible = g.Form.HSConsole->Visible = false;
  });
}

void CloseConsole(TGame& g) {
  Guarded(g, "{ZQ575-BONV-XST-4OOMK-9VOF}", [&] {
    ChangeState(g, gsGame);
    HideConsole(g);
  });
}

void ConsoleKey(TGame& g, int key) {
  if (key == vk::Backquote) {
    CloseConsole(g);
  } else if (key == vk::Right) {
    // The newest history line, letter by letter, from after its ": ".
    const std::string& newest = g.Ui.ConsoleHistory.back();
    const size_t at = g.Ui.ConsoleLine.size() + 2;
    if (at < newest.size()) g.Ui.ConsoleLine += newest[at];
  }
}

void ConsoleCharacter(TGame& g, unsigned char ch) {
  if (ch == vk::Enter) {
    SubmitConsoleLine(g);
  } else if (IsRejectedCharacter(ch)) {
    return;
  } else if (ch == vk::Backspace) {
    if (!g.Ui.ConsoleLine.empty()) g.Ui.ConsoleLine.pop_back();
  } else {
    g.Ui.ConsoleLine += static_cast<char>(ch);
  }
}

void SubmitConsoleLine(TGame& g) {
  Guarded(g, "{NWJS9-EH8N-PYI-4L77B-YTQN}", [&] {
    if (g.Ui.ConsoleLine.empty()) return;
    auto& history = g.Ui.ConsoleHistory;
    std::move(history.begin() + 1, history.end(), history.begin());
    const std::string line = g.Ui.ConsoleLine;
    history.back() = ": " + line + " - " + RunConsoleCommand(g, line);
    g.Ui.ConsoleLine.clear();
  });
}

std::string RunConsoleCommand(TGame& g, const std::string& line) {
  return Guarded(g, "{9CPX5-RW3Y-NHY-0GAN7-PV00}", [&]() -> std::string {
    // Words are split at single spaces, so two spaces make an empty word that matches
    // nothing; every comparison is case-sensitive.
    const std::string_view command = FieldOf(line, 0, ' ');
    const std::string_view sub = FieldOf(line, 1, ' ');
    const std::string arg(FieldOf(line, 2, ' '));
    if (command == "exit") {
      g.Session.CloseRequested = true;
      return Ok;
    }
    if (command == "show" || command == "hide") return ShowOrHide(g, sub, command == "show");
    if (command == "on" || command == "off") return Switch(g, sub, command == "on");
    if (command == "replay") return ReplayCommand(g, sub, arg);
    if (command == "level") return LevelCommand(g, sub, arg);
    if (command == "resolution") return Resolution(g, sub);
    if (command == "set") return SetCommand(g, sub, arg);
    return Unknown;
  });
}

}  // namespace ug
