// Level files, read without a game: thousands of inputs a second. Whatever the reader
// accepts must be safe to build: every cell inside the grid, springs and gates fitting
// above theirs, every placement naming a model; a breach aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/LevelFile.h"

namespace {

bool Inside(int x, int y, int z) { return ug::TGrid<ug::TMapCell>::Contains(x, y, z); }

bool Fits(const ug::TLevelCell& c) {
  if (!Inside(c.X, c.Y, c.Z)) return false;
  if (c.Cell.Kind == ug::cell::Gate) return c.Y + 2 < ug::MapSizeY;
  if (c.Cell.Kind == ug::cell::Spring) return c.Cell.Param < 0 || static_cast<long long>(c.Y) + c.Cell.Param <= ug::MapSizeY;
  return true;
}

void Check(const ug::TLevelRead& read) {
  const ug::TLevelRecord& l = read.Level;
  bool ok = true;
  if (l.Header) {
    const ug::TLevelHeader& h = *l.Header;
    ok &= Inside(h.MaxX, h.MaxY, 0) && Inside(h.HeroX, h.HeroY, h.HeroZ);
  }
  for (const auto& h : l.Hints) ok &= Inside(h.X, h.Y, h.Z);
  for (const auto& c : l.Grid) ok &= Fits(c) && c.Cell.Name != "AUgrak";
  for (const auto& c : l.Triggers) ok &= Inside(c.X, c.Y, c.Z) && c.Cell.Occupied;
  for (const auto& p : l.Placements) {
    ok &= p.Model >= 0 && static_cast<size_t>(p.Model) < l.Models.size();
  }
  // A clean read holds every section; a broken one names its stage.
  if (!read.Error) ok &= l.Header && l.Counters && l.GridsRead;
  if (read.Error && !read.Error->Unsupported) ok &= read.Error->Line > 0;
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(ug::ReadLevelFile(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
