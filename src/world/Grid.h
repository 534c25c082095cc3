#pragma once
// The level's grids: a 50 x 50 x 3 grid of cells, the cell codes the rules test, a cell's
// record and a hint's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ug {

// Grid size: every grid has 50 columns, 50 rows and 3 layers whatever the level uses.
inline constexpr int MapSizeX = 50;
inline constexpr int MapSizeY = 50;
inline constexpr int MapLayers = 3;

// Cell codes (TMapCell::Kind) that the rules test.
namespace cell {
inline constexpr int Leaving = -2;  // just left by a moving stone or crate
inline constexpr int Empty = -1;
inline constexpr int Block = 1;
inline constexpr int Stone = 3;
inline constexpr int Mushroom = 4;
inline constexpr int Spring = 8;
inline constexpr int Water = 9;
inline constexpr int Door = 10;
inline constexpr int Key = 11;
inline constexpr int WalkingMonster = 14;
inline constexpr int RunningMushroom = 15;
inline constexpr int EvilMushroom = 16;
inline constexpr int Chest = 19;
inline constexpr int ExtraLife = 20;
inline constexpr int RollingMonster = 21;
inline constexpr int Exit = 22;
inline constexpr int Tunnel = 23;
inline constexpr int Support = 24;
inline constexpr int Bridge = 25;
inline constexpr int Crate = 30;
inline constexpr int ChasingMonster = 32;
inline constexpr int Gate = 33;
inline constexpr int Plate = 34;
inline constexpr int Secret = 35;
inline constexpr int SpringColumn = 69;
inline constexpr int ExitOpen = 77;  // Param of an open exit
}  // namespace cell

// Kinds whose objects restart re-creates; all other kinds are scenery that restart keeps.
bool IsRestoreKind(int kind);

struct TPoint {
  std::int32_t X = -1;
  std::int32_t Y = -1;
  bool operator==(const TPoint&) const = default;
};

struct TCellTriple {
  std::int32_t X = -1;
  std::int32_t Y = -1;
  std::int32_t Z = -1;
  bool operator==(const TCellTriple&) const = default;
};

struct TMapCell {
  std::string Name;
  std::int32_t Kind = cell::Empty;
  std::int32_t Param = -1;
  TPoint Link;
  bool Occupied = false;
  // The numbers first: grids are compared cell by cell, and most cells differ in them.
  bool operator==(const TMapCell& o) const {
    return Kind == o.Kind && Param == o.Param && Occupied == o.Occupied && Link == o.Link && Name == o.Name;
  }
};

struct THint {
  std::string Name;
  std::string Picture;
  bool Present = false;
};

// A 50 x 50 x 3 grid addressed (x, y, z); x and y must be in 0..49, z in 0..2.
// It marks every cell it hands out for writing, so a grid that equalled a reference when
// its changes were last forgotten differs from it only in marked cells: a snapshot compares
// those, not the whole grid.
template <class T>
class TGrid {
 public:
  TGrid() : Cells(CellCount), Marked(CellCount, 0) {}
  T& operator()(int x, int y, int z) {
    const size_t i = Index(x, y, z);
    Mark(i);
    return Cells[i];
  }
  const T& operator()(int x, int y, int z) const { return Cells[Index(x, y, z)]; }
  static bool Contains(int x, int y, int z) {
    return x >= 0 && x < MapSizeX && y >= 0 && y < MapSizeY && z >= 0 && z < MapLayers;
  }
  void Fill(const T& value) {
    for (size_t i = 0; i < CellCount; ++i) {
      Cells[i] = value;
      Mark(i);
    }
  }

  // The cells handed out for writing since the changes were last forgotten, in no order.
  template <class Visit>
  void ForEachChanged(Visit&& visit) const {
    for (const std::uint32_t i : Changed) {
      visit(static_cast<int>(i / (MapSizeY * MapLayers)), static_cast<int>(i / MapLayers % MapSizeY),
            static_cast<int>(i % MapLayers));
    }
  }
  // For when the grid equals the reference its changes are counted from.
  void ForgetChanges() {
    for (const std::uint32_t i : Changed) Marked[i] = 0;
    Changed.clear();
  }
  // Each changed cell that keep(x, y, z) does not keep becomes the reference's again and is
  // no longer marked.
  template <class Keep>
  void RevertTo(const TGrid& reference, Keep&& keep) {
    std::vector<std::uint32_t> kept;
    ForEachChanged([&](int x, int y, int z) {
      const size_t i = Index(x, y, z);
      if (keep(x, y, z)) {
        kept.push_back(static_cast<std::uint32_t>(i));
        return;
      }
      Marked[i] = 0;
      if (!(Cells[i] == reference.Cells[i])) Cells[i] = reference.Cells[i];
    });
    Changed = std::move(kept);
  }

 private:
  static constexpr size_t CellCount = static_cast<size_t>(MapSizeX) * MapSizeY * MapLayers;
  static size_t Index(int x, int y, int z) {
    return (static_cast<size_t>(x) * MapSizeY + static_cast<size_t>(y)) * MapLayers + static_cast<size_t>(z);
  }
  void Mark(size_t i) {
    if (Marked[i] != 0) return;
    Marked[i] = 1;
    Changed.push_back(static_cast<std::uint32_t>(i));
  }
  std::vector<T> Cells;
  std::vector<std::uint8_t> Marked;    // per cell, 1 when it is in Changed
  std::vector<std::uint32_t> Changed;  // indices of the marked cells
};

inline TCellTriple CellTriple(int x, int y, int z) { return {x, y, z}; }

}  // namespace ug
