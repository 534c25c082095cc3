// The level notation compiler and the move lists beside it. A level that compiles reads back
// through the game's own level reader without error, with the header, counters and objects
// the compiler built; a move list holds only inputs and finite waits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "notation/LevelNotation.h"
#include "notation/MoveList.h"
#include "world/LevelFile.h"

namespace {

bool ReadsBack(const ug::TCompiledLevel& level) {
  const ug::TLevelRead read = ug::ReadLevelFile(level.Text);
  if (read.Error || !read.Level.Header || !read.Level.Counters) return false;
  const ug::TLevelRecord& r = read.Level;
  const ug::TLevelHeader& h = *r.Header;
  bool ok = h.MaxX == level.MaxX && h.MaxY == level.MaxY && h.HeroX == level.HeroX && h.HeroY == level.HeroY &&
            h.HeroZ == level.HeroZ && r.Counters->Chests == level.Chests && r.Counters->Snow == level.Snow &&
            r.Counters->Secrets == level.Secrets && r.Hints.size() == level.Hints.size();
  std::size_t grid = 0, triggers = 0, placed = 0;
  for (const ug::TCompiledObject& o : level.Objects) {
    grid += o.Section == ug::TCellSection::Grid;
    triggers += o.Section == ug::TCellSection::Trigger;
    placed += o.HasModel;
  }
  return ok && grid == r.Grid.size() && triggers == r.Triggers.size() && placed == r.Placements.size();
}

bool Sound(const ug::TMoveList& list) {
  bool ok = true;
  for (const ug::TMove& m : list.Moves) {
    const bool input = m.Input && *m.Input != ug::THeroInput::Fall && *m.Input != ug::THeroInput::Wait;
    ok &= !m.Word.empty() && (input || (!m.Input && std::isfinite(m.Wait) && m.Wait >= 0));
  }
  return ok && (list.Error.empty() || list.Error.starts_with("unknown move "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto compiled = ug::CompileLevelNotation(text);
  bool ok = true;
  if (const auto* level = std::get_if<ug::TCompiledLevel>(&compiled)) {
    ok &= ReadsBack(*level);
  } else {
    ok &= !std::get<ug::TNotationError>(compiled).Message.empty();
  }
  ok &= Sound(ug::ParseMoveList(text));
  if (!ok) std::abort();
  return 0;
}
