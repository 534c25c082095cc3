#pragma once
// The console's command line read into a command, without a game: RunConsoleCommand runs
// what this reads, and a fuzz target feeds it lines.
#include <string>
#include <string_view>
#include <variant>

namespace ug {

enum class TConsoleOp {
  Exit,
  DebugInfo,  // show/hide; On tells which
  Grid,
  Cinema,
  VSync,  // on/off
  HighSpeed,
  ReplaySave,  // Text: the file name without ".ugr", never empty
  ReplayLoad,  // Text: the file name without ".ugr"
  ReplayClear,
  ReplaySolution,  // the pack's solution of the level in play, to play or save
  ReplayPlay,
  ReplayRepeat,  // Number
  LevelJump,     // Number
  LevelRestart,
  LevelLoad,   // Text: the level's name in the Levels folder
  Resolution,  // Number: the width, 800 or 1024, or 0 for the native size
  SetTitle,    // Text
  SetMusicRandom,
  SetLives,      // Number
  SetMusic,      // Number
  SetCompleted,  // Number
};

struct TConsoleCommand {
  TConsoleOp Op = TConsoleOp::Exit;
  bool On = false;
  int Number = 0;
  std::string Text;
};

inline constexpr char ConsoleUnknown[] = "unknown command";
inline constexpr char ConsoleNumericError[] = "numeric error";

// Words are split at single spaces, so two spaces make an empty word that matches nothing;
// every comparison is case-sensitive. A line that names no command gives the console's
// reply to it: ConsoleUnknown or ConsoleNumericError.
std::variant<TConsoleCommand, std::string> ParseConsoleLine(std::string_view line);

}  // namespace ug
