/*
 * Collects typed characters into an input line, runs it as a command and keeps the reply in a
 * short history. Enter takes the line through SubmitConsoleLine to RunConsoleCommand, where the
 * parser gives either a finished reply or a command; Run passes the command to the helper for its
 * group, and the helper's reply travels back into the history. The panel's visibility and the game
 * state are changed separately, so a command that returns to play has to see to both.
 */
#include "ui/Console.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "effects/Sound.h"
#include "ui/VideoMode.h"
#include "platform/Trace.h"
#include "platform/Files.h"
#include "replay/Replay.h"
#include "replay/ReplayFiles.h"
#include "replay/Theatre.h"
#include "rules/Bonuses.h"
#include "rules/LevelStart.h"
#include "rules/SceneRestart.h"
#include "ui/ConsoleCommand.h"
#include "ui/Dialogs.h"
#include "ui/Hud.h"
#include "ui/InputHandlers.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr char Ok[] = "ok";
constexpr char NotFound[] = "file not found";

// Null when the index lies outside the list. The pointer leads into the session's own vector, so
// it must not be kept across a change to that vector.
TLevelPack* CurrentPack(TSession& s) {
  if (s.CurrentPack < 0 || s.CurrentPack >= static_cast<int>(s.LevelPacks.size())) return nullptr;
  return &s.LevelPacks[static_cast<size_t>(s.CurrentPack)];
}

// Levels past the pack's end are refused with its level count; without a pack every
// level is past the end.
bool PastLastLevel(TSession& s, int level, std::string& reply) {
  // With 20 levels, 20 passes and 21 replies "max level: 20"; without a pack the reply is "max
  // level: 0". A false result therefore also means there is a pack, which is why the callers can
  // use CurrentPack without a null check.
  const TLevelPack* pack = CurrentPack(s);
  const int count = pack ? pack->LevelCount : 0;
  if (pack && level <= count) return false;
  reply = "max level: " + std::to_string(count);
  return true;
}

void ShowOrHide(TGame& g, const TConsoleCommand& c) {
  TFormObjects& f = g.Form;
  if (c.Op == TConsoleOp::DebugInfo) {
    f.DebugText->Visible = f.DebugPanel->Visible = c.On;
  } else if (c.Op == TConsoleOp::Grid) {
    f.DebugGrid->Visible = c.On;
  } else {
    // Play goes on between the bars.
    HideConsole(g);
    g.Ui.CinemaNextState = TGameState::Game;
    if (c.On) {
      CinemaBarsIn(g);
    } else {
      CinemaBarsOut(g);
    }
  }
}

std::string ReplayCommand(TGame& g, const TConsoleCommand& c) {
  TWorld& w = g.World;
  switch (c.Op) {
    case TConsoleOp::ReplaySave:
      SaveReplay(g, c.Text);
      break;
    case TConsoleOp::ReplayLoad:
      // Checked before loading, so a missing file gives its reply and LoadReplay is not called.
      // The extension is added for this check only; LoadReplay gets the bare name.
      if (!FileExists(g.Paths.WorkPath + c.Text + ".ugr")) return NotFound;
      LoadReplay(g, c.Text, true);
      break;
    case TConsoleOp::ReplayClear:
      w.ReplaySteps.clear();
      break;
    case TConsoleOp::ReplaySolution:
      LoadSolution(g);
      break;
    case TConsoleOp::ReplayPlay:
      HideConsole(g);
      // Repeats are the old playback's; one pass is watched with the controls.
      if (w.ReplayRepeats > 0)
        StartPlayback(g);
      else
        OpenTheatre(g, TTheatreFilm::Console, w.ReplaySteps, false, true);
      break;
    default:
      // Only ReplayRepeat gets here, as Run sends no other kind of command. A number above 0 makes
      // a later "replay play" use StartPlayback instead of the theatre.
      w.ReplayRepeats = c.Number;
  }
  return Ok;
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
  // The name goes on with its extension but without the folder, and -1 stands where a level of a
  // pack has its number.
  PlayLevel(g, file, -1);
  return Ok;
}

std::string LevelCommand(TGame& g, const TConsoleCommand& c) {
  if (c.Op == TConsoleOp::LevelJump) {
    std::string reply;
    if (PastLastLevel(g.Session, c.Number, reply)) return reply;
    // Set only after the check, so a refused jump leaves the session at the level it was on.
    g.Session.CurrentLevel = c.Number;
    // As any level starts: the last level's hint window and counters go with it.
    PlayLevel(g, CurrentPack(g.Session)->FileName, c.Number);
    HideConsole(g);
    return Ok;
  }
  if (c.Op == TConsoleOp::LevelRestart) {
    RestartLevel(g);
    // PlayLevel sets this state itself; on this path it is set here, to leave the console's state.
    ChangeState(g, TGameState::Game);
    HideConsole(g);
    return Ok;
  }
  return LoadSingleLevel(g, c.Text);
}

void Resolution(TGame& g, int width) {
  // The native size is laid out as 1024 x 768 and shown at the view's.
  g.Settings.NativeResolution = width == 0;
  // 800 gives 800 x 600, while 1024 and 0 both give 1024 x 768 and differ only in
  // NativeResolution.
  g.Settings.ScreenWidth = width == 800 ? 800 : 1024;
  g.Settings.ScreenHeight = width == 800 ? 600 : 768;
  ChangeState(g, TGameState::Game);
  HideConsole(g);
  ApplyVideoMode(g);
}

std::string SetCommand(TGame& g, const TConsoleCommand& c) {
  switch (c.Op) {
    case TConsoleOp::SetTitle:
      ShowFloatingMessage(g, c.Text, ColorTitle);
      break;
    case TConsoleOp::SetMusicRandom: {
      const int track = 1 + g.Random.Int(4);
      PlayMusic(g, track);
      // The reply carries the track that was drawn, since the typed line does not tell it.
      return "ok(" + std::to_string(track) + ")";
    }
    case TConsoleOp::SetLives:
      g.Session.Lives = c.Number;
      CountersChanged(g);
      break;
    case TConsoleOp::SetMusic:
      PlayMusic(g, c.Number);
      break;
    default: {
      std::string reply;
      if (PastLastLevel(g.Session, c.Number, reply)) return reply;
      // Assigned outright, so the number can go down as well as up, whereas finishing a level only
      // ever raises it.
      CurrentPack(g.Session)->CompletedLevels = c.Number;
    }
  }
  return Ok;
}

// The default hands on the "set" commands. A new TConsoleOp needs its own case here or in
// SetCommand: without one it would fall through both defaults and set the count of completed
// levels.
std::string Run(TGame& g, const TConsoleCommand& c) {
  switch (c.Op) {
    case TConsoleOp::Exit:
      g.Session.CloseRequested = true;
      return Ok;
    case TConsoleOp::DebugInfo:
    case TConsoleOp::Grid:
    case TConsoleOp::Cinema:
      ShowOrHide(g, c);
      return Ok;
    case TConsoleOp::VSync:
      // Both views, for this run only: the setting stays as config.ini has it.
      g.Video.FullScreen.VSync = g.Video.Window.VSync = c.On;
      return Ok;
    case TConsoleOp::HighSpeed:
      g.Cadencer.Speed = c.On ? 2.0 : 1.0;
      return Ok;
    case TConsoleOp::ReplaySave:
    case TConsoleOp::ReplayLoad:
    case TConsoleOp::ReplayClear:
    case TConsoleOp::ReplaySolution:
    case TConsoleOp::ReplayPlay:
    case TConsoleOp::ReplayRepeat:
      return ReplayCommand(g, c);
    case TConsoleOp::LevelJump:
    case TConsoleOp::LevelRestart:
    case TConsoleOp::LevelLoad:
      return LevelCommand(g, c);
    case TConsoleOp::Resolution:
      Resolution(g, c.Number);
      return Ok;
    default:
      return SetCommand(g, c);
  }
}

}  // namespace

void OpenConsole(TGame& g) {
  // Only the state changes here; the panel is shown by ShowConsolePanel, the state's enter
  // handler.
  Guarded(g, "{I2NZX-UMZF-R7L-NBTPV-FMKG}", [&] { ChangeState(g, TGameState::Console); });
}

void ShowConsolePanel(TGame& g) { g.Form.ConsoleText->Visible = g.Form.ConsolePanel->Visible = true; }

void HideConsole(TGame& g) {
  Guarded(g, "{GHABU-IJPT-WKQ-1RVMD-L1JN}",
          [&] { g.Form.ConsoleText->Visible = g.Form.ConsolePanel->Visible = false; });
}

void CloseConsole(TGame& g) {
  Guarded(g, "{ZQ575-BONV-XST-4OOMK-9VOF}", [&] {
    ChangeState(g, TGameState::Game);
    HideConsole(g);
  });
}

void ConsoleKey(TGame& g, int key) {
  if (key == vk::Backquote) {
    CloseConsole(g);
  } else if (key == vk::Right) {
    // The newest history line, letter by letter, from after its ": ".
    const std::string& newest = g.Ui.ConsoleHistory.back();
    // The 2 skips the leading ": ". With ": exit - ok" as the newest line and "ex" typed, the
    // index is 4 and "i" is added. Only the length of the input counts, not whether its letters
    // match, and going on past the command copies the reply too.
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
    // Calling pop_back on an empty string is undefined, so Backspace on an empty line does
    // nothing.
    if (!g.Ui.ConsoleLine.empty()) g.Ui.ConsoleLine.pop_back();
  } else {
    g.Ui.ConsoleLine += static_cast<char>(ch);
  }
}

void SubmitConsoleLine(TGame& g) {
  Guarded(g, "{NWJS9-EH8N-PYI-4L77B-YTQN}", [&] {
    if (g.Ui.ConsoleLine.empty()) return;
    auto& history = g.Ui.ConsoleHistory;
    // Moves every line up one place over the oldest, which keeps the number of lines the same and
    // leaves the last free to overwrite. The history must hold at least one line, or begin() + 1
    // would be past its end.
    std::move(history.begin() + 1, history.end(), history.begin());
    // A copy, so that whatever the command does to ConsoleLine, the history shows the text as
    // typed.
    const std::string line = g.Ui.ConsoleLine;
    history.back() = ": " + line + " - " + RunConsoleCommand(g, line);
    g.Ui.ConsoleLine.clear();
  });
}

std::string RunConsoleCommand(TGame& g, const std::string& line) {
  return Guarded(g, "{9CPX5-RW3Y-NHY-0GAN7-PV00}", [&]() -> std::string {
    auto parsed = ParseConsoleLine(line);
    // A string from the parser means no command was read: it is already the reply, and nothing
    // runs.
    if (const std::string* reply = std::get_if<std::string>(&parsed)) return *reply;
    return Run(g, std::get<TConsoleCommand>(parsed));
  });
}

}  // namespace ug
