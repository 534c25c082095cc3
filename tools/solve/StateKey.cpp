/*
 * Folds a game at rest into 64 bits. The snapshot's two cell maps go in first, then the hero and
 * session values, the boxes and the creatures, all through one running hash. The hash depends on
 * order, so equal states get equal keys only when their cells, boxes and creatures are walked in
 * the same order.
 */
#include "StateKey.h"

#include <cmath>

#include "world/Game.h"
#include "rules/Snapshot.h"

namespace ug {
namespace {

class TDigest {
 public:
  void Add(std::int64_t v) {
    // splitmix64's finaliser over the running value: every bit of v reaches every bit.
    std::uint64_t z = State ^ (static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (State << 6) + (State >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    State = z ^ (z >> 31);
  }
  void Add(const TMapCell& c) {
    Add(c.Kind);
    Add(c.Param);
    Add(c.Occupied);
    Add(c.Link.X);
    Add(c.Link.Y);
  }
  std::uint64_t Value() const { return State; }

 private:
  std::uint64_t State = 0x243f6a8885a308d3ull;
};

// Rounds to the nearest eighth: 1.3 * 8 = 10.4 becomes 10, the same as 1.25, so tiny float
// differences seldom split one state in two.
std::int64_t Eighths(float v) { return static_cast<std::int64_t>(std::lround(v * 8.0f)); }

}  // namespace

std::uint64_t StateKey(const TGame& g, const TWorldSnapshot& s) {
  TDigest d;
  for (const auto* cells : {&s.LevelCells, &s.TriggerCells}) {
    // The size marks where each map ends, so an entry moved from one map to the other changes what
    // is hashed.
    d.Add(static_cast<std::int64_t>(cells->size()));
    for (const auto& [at, c] : *cells) {
      d.Add(at);
      d.Add(c);
    }
  }
  const TWorld& w = g.World;
  for (std::int64_t v : {w.HeroX, w.HeroY, w.HeroZ, std::int32_t{w.HeroFacing}, std::int32_t{w.HeroAction},
                         w.Inventory.KeyCode, w.ChestsLeft, w.SecretsFound, g.Session.Lives}) {
    d.Add(v);
  }
  for (const TBox& b : w.Boxes) {
    // Two falls or more count as the same: a FallCount of 2 or 5 feeds 2, while 0 and 1 stay
    // apart.
    for (std::int64_t v : {b.X, b.Y, b.Z, std::int32_t{b.Intact}, std::min(b.FallCount, 2), b.Content}) d.Add(v);
  }
  for (const TCreature& c : w.Creatures) {
    for (std::int64_t v : {c.X, c.Y, c.Z, c.Kind, std::int32_t{c.State}, std::int32_t{c.Side}, std::int32_t{c.Drowned}}) {
      d.Add(v);
    }
    d.Add(Eighths(c.Position.x));
    d.Add(Eighths(c.Position.y));
    // Roll counts in steps of 45, so 50 gives 1. Full turns are not folded: 360 gives 8, not 0.
    d.Add(static_cast<std::int64_t>(std::lround(c.Roll / 45.0f)));
    d.Add(c.Shown);
  }
  return d.Value();
}

}  // namespace ug
