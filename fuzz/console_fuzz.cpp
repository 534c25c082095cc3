// The console's command line, read without running it. A line gives a command or one of
// the two replies to a line naming none; only its first three words count, a name holds no
// space, and a number is the word it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "ui/ConsoleCommand.h"
#include "world/TextFields.h"

namespace {

bool Same(const std::variant<ug::TConsoleCommand, std::string>& a,
          const std::variant<ug::TConsoleCommand, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const auto* reply = std::get_if<std::string>(&a)) return *reply == std::get<std::string>(b);
  const auto& x = std::get<ug::TConsoleCommand>(a);
  const auto& y = std::get<ug::TConsoleCommand>(b);
  return x.Op == y.Op && x.On == y.On && x.Number == y.Number && x.Text == y.Text;
}

bool Sound(std::string_view line, const ug::TConsoleCommand& c) {
  using ug::TConsoleOp;
  const std::string_view arg = ug::FieldOf(line, 2, ' ');
  bool ok = c.Text.find(' ') == std::string::npos;
  switch (c.Op) {
    case TConsoleOp::ReplaySave:
      ok &= !c.Text.empty() && c.Text == arg;
      break;
    case TConsoleOp::ReplayLoad:
    case TConsoleOp::LevelLoad:
    case TConsoleOp::SetTitle:
      ok &= c.Text == arg;
      break;
    case TConsoleOp::ReplayRepeat:
    case TConsoleOp::LevelJump:
    case TConsoleOp::SetLives:
    case TConsoleOp::SetMusic:
    case TConsoleOp::SetCompleted:
      ok &= ug::ParseInt(arg) == c.Number;
      break;
    case TConsoleOp::Resolution:
      ok &= c.Number == 800 || c.Number == 1024 || (c.Number == 0 && ug::FieldOf(line, 1, ' ') == "native");
      break;
    default:
      break;
  }
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto parsed = ug::ParseConsoleLine(line);
  bool ok = true;
  if (const auto* reply = std::get_if<std::string>(&parsed)) {
    ok = *reply == ug::ConsoleUnknown || *reply == ug::ConsoleNumericError;
  } else {
    ok = Sound(line, std::get<ug::TConsoleCommand>(parsed));
  }
  // Words past the third change nothing.
  if (ug::FieldOf(line, 0, ' ').size() + ug::FieldOf(line, 1, ' ').size() + 2 <= line.size()) {
    ok &= Same(parsed, ug::ParseConsoleLine(line + " more"));
  }
  if (!ok) std::abort();
  return 0;
}
