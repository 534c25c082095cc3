/*
 * Reads a console line into a command without running it, or into the reply for a line it cannot
 * read. ParseConsoleLine takes the first three words; the first picks the helper that judges the
 * others. Later words are not looked at, so a title is one word and "exit now" still exits.
 * Nothing is kept between calls.
 */
#include "ui/ConsoleCommand.h"

#include <optional>

#include "world/TextFields.h"

namespace ug {
namespace {

using TParsed = std::variant<TConsoleCommand, std::string>;

TConsoleCommand Command(TConsoleOp op, bool on = false) { return {op, on, 0, {}}; }

// The view points into the caller's line, so the command takes its own copy of the text.
TParsed Text(TConsoleOp op, std::string_view text) { return TConsoleCommand{op, false, 0, std::string(text)}; }

TParsed Number(TConsoleOp op, std::string_view text) {
  // Only the form of the number is judged here. "level jump 999" is read as a command, and a pack
  // with fewer levels refuses it when it runs.
  const std::optional<std::int32_t> n = ParseInt(text);
  if (!n) return ConsoleNumericError;
  return TConsoleCommand{op, false, *n, {}};
}

TParsed ShowOrHide(std::string_view what, bool show) {
  if (what == "debuginfo") return Command(TConsoleOp::DebugInfo, show);
  if (what == "grid") return Command(TConsoleOp::Grid, show);
  if (what == "cinema") return Command(TConsoleOp::Cinema, show);
  return ConsoleUnknown;
}

TParsed Switch(std::string_view what, bool on) {
  if (what == "vsync") return Command(TConsoleOp::VSync, on);
  if (what == "highspeed") return Command(TConsoleOp::HighSpeed, on);
  return ConsoleUnknown;
}

TParsed Replay(std::string_view sub, std::string_view name) {
  // Saving needs a name, while loading lets an empty one through to the file check at run time.
  // The cast gives both branches of the conditional one type.
  if (sub == "save") return name.empty() ? TParsed(ConsoleUnknown) : Text(TConsoleOp::ReplaySave, name);
  if (sub == "load") return Text(TConsoleOp::ReplayLoad, name);
  if (sub == "clear") return Command(TConsoleOp::ReplayClear);
  if (sub == "solution") return Command(TConsoleOp::ReplaySolution);
  if (sub == "play") return Command(TConsoleOp::ReplayPlay);
  if (sub == "repeat") return Number(TConsoleOp::ReplayRepeat, name);
  return ConsoleUnknown;
}

TParsed Level(std::string_view sub, std::string_view arg) {
  if (sub == "jump") return Number(TConsoleOp::LevelJump, arg);
  if (sub == "restart") return Command(TConsoleOp::LevelRestart);
  if (sub == "load") return Text(TConsoleOp::LevelLoad, arg);
  return ConsoleUnknown;
}

// Only the width counts: the height comes with it. "native" is 0.
TParsed Resolution(std::string_view size) {
  if (size == "native") return TConsoleCommand{TConsoleOp::Resolution, false, 0, {}};
  const size_t x = size.find('x');
  // "800x600" gives "800", and "1024x1" is taken just as "1024x768" is. A plain "800" has no "x",
  // so its width stays empty and is refused.
  const std::string_view width = x == std::string_view::npos ? std::string_view() : size.substr(0, x);
  if (width != "800" && width != "1024") return ConsoleUnknown;
  return TConsoleCommand{TConsoleOp::Resolution, false, width == "800" ? 800 : 1024, {}};
}

TParsed Set(std::string_view sub, std::string_view arg) {
  if (sub == "title") return Text(TConsoleOp::SetTitle, arg);
  // Tested before the numeric form below, which would answer "random" with a numeric error.
  if (sub == "music" && arg == "random") return Command(TConsoleOp::SetMusicRandom);
  if (sub == "lifes") return Number(TConsoleOp::SetLives, arg);
  if (sub == "music") return Number(TConsoleOp::SetMusic, arg);
  if (sub == "completed") return Number(TConsoleOp::SetCompleted, arg);
  return ConsoleUnknown;
}

}  // namespace

TParsed ParseConsoleLine(std::string_view line) {
  const std::string_view command = FieldOf(line, 0, ' ');
  const std::string_view sub = FieldOf(line, 1, ' ');
  const std::string_view arg = FieldOf(line, 2, ' ');
  if (command == "exit") return Command(TConsoleOp::Exit);
  if (command == "show" || command == "hide") return ShowOrHide(sub, command == "show");
  if (command == "on" || command == "off") return Switch(sub, command == "on");
  if (command == "replay") return Replay(sub, arg);
  if (command == "level") return Level(sub, arg);
  if (command == "resolution") return Resolution(sub);
  if (command == "set") return Set(sub, arg);
  return ConsoleUnknown;
}

}  // namespace ug
