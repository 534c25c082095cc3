#include "notation/HeroReach.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace ug {
namespace {

bool IsBonus(int kind) {
  return kind == cell::Mushroom || kind == cell::RunningMushroom || kind == cell::Chest ||
         kind == cell::ExtraLife || kind == cell::Key;
}

// Objects that can leave their cell or let the hero into it at some time in play.
bool CanGive(int kind) {
  switch (kind) {
    case cell::Stone: case cell::Crate: case cell::Door: case cell::Gate: case cell::Water:
    case cell::Bridge: case cell::Spring: case cell::Plate: case cell::WalkingMonster:
    case cell::RollingMonster: case cell::ChasingMonster: case cell::EvilMushroom:
      return true;
    default:
      return IsBonus(kind);
  }
}

// What can fill a gap for the hero to walk over: stones and crates he pushes in, monsters
// that fall in. None of them ever rises.
bool Filler(int kind) {
  return kind == cell::Stone || kind == cell::Crate || kind == cell::WalkingMonster || kind == cell::RollingMonster ||
         kind == cell::ChasingMonster || kind == cell::EvilMushroom;
}

// The play layer as the reach sees it.
class TPlayLayer {
 public:
  explicit TPlayLayer(const TCompiledLevel& level) : Z(level.HeroZ), Grid(MapCells, nullptr), Column(MapCells, false) {
    for (const TCompiledObject& o : level.Objects) {
      if (o.Z != Z || o.Section != TCellSection::Grid) continue;
      Grid[Index(o.X, o.Y)] = &o;
      if (Filler(o.Kind)) FillerTop = std::max(FillerTop, o.Y);
      if (o.Kind == cell::Spring) {
        for (int r = o.Y; r < o.Y + o.Param && r < MapSizeY; ++r) Column[Index(o.X, r)] = true;
      }
    }
    for (const TCompiledObject& o : level.Objects) {
      if (o.Z == Z && o.Section == TCellSection::Trigger && o.Kind == cell::Tunnel && o.LinkX >= 0) {
        Tunnels.push_back(&o);
      }
      // A closed gate stands three cells tall.
      if (o.Z == Z && o.Kind == cell::Gate) {
        for (int r = o.Y + 1; r <= o.Y + 2 && r < MapSizeY; ++r) GateTop.push_back({o.X, r, Z});
      }
    }
  }

  static bool Inside(int x, int y) { return x >= 0 && x < MapSizeX && y >= 0 && y < MapSizeY; }

  const TCompiledObject* At(int x, int y) const { return Inside(x, y) ? Grid[Index(x, y)] : nullptr; }

  // Ground, scenery and anything else that never moves; all that lies outside the grid.
  bool Solid(int x, int y) const {
    if (!Inside(x, y)) return true;
    const TCompiledObject* o = At(x, y);
    return o != nullptr && !CanGive(o->Kind);
  }

  bool InColumn(int x, int y) const { return Inside(x, y) && Column[Index(x, y)]; }

  // Whether the hero can stand at (x, y) without falling.
  bool Floor(int x, int y) const {
    if (y == 0 || InColumn(x, y)) return true;
    const TCompiledObject* below = At(x, y - 1);
    if (below != nullptr) return !IsBonus(below->Kind) && below->Kind != cell::Water;
    if (y - 1 <= FillerTop) return true;  // a stone, a crate or a monster may come to rest there
    for (const TCellTriple& c : GateTop) {
      if (c.X == x && c.Y == y - 1) return true;
    }
    return false;
  }

  bool Water(int x, int y) const {
    const TCompiledObject* o = At(x, y);
    return o != nullptr && o->Kind == cell::Water;
  }

  int Z;
  std::vector<const TCompiledObject*> Tunnels;

 private:
  static constexpr int MapCells = MapSizeX * MapSizeY;
  static size_t Index(int x, int y) { return static_cast<size_t>(y * MapSizeX + x); }

  std::vector<const TCompiledObject*> Grid;
  std::vector<bool> Column;
  std::vector<TCellTriple> GateTop;
  int FillerTop = -1;  // the highest row a stone, a crate or a monster starts in
};

}  // namespace

std::optional<TCellTriple> HeroLeavesDrawing(const TCompiledLevel& level) {
  const TPlayLayer layer(level);
  std::vector<bool> seen(static_cast<size_t>(MapSizeX * MapSizeY), false);
  std::deque<TCellTriple> queue;
  const auto visit = [&](int x, int y) {
    if (layer.Solid(x, y) || seen[static_cast<size_t>(y * MapSizeX + x)]) return;
    seen[static_cast<size_t>(y * MapSizeX + x)] = true;
    queue.push_back({x, y, layer.Z});
  };
  visit(level.HeroX, level.HeroY);
  while (!queue.empty()) {
    const TCellTriple c = queue.front();
    queue.pop_front();
    if (c.X > level.MaxX || c.Y > level.MaxY) return c;
    if (layer.Water(c.X, c.Y)) continue;  // the hero drowns there
    if (layer.Floor(c.X, c.Y)) {
      visit(c.X - 1, c.Y);
      visit(c.X + 1, c.Y);
    }
    visit(c.X, c.Y - 1);  // falling, flying down, or through what was below (a stone struck)
    if (layer.InColumn(c.X, c.Y + 1)) visit(c.X, c.Y + 1);
    for (const TCompiledObject* t : layer.Tunnels) {
      if (t->X == c.X && t->Y == c.Y) visit(t->LinkX, t->LinkY);
    }
  }
  return std::nullopt;
}

}  // namespace ug
