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
template <class T>
class TGrid {
 public:
  TGrid() : Cells(static_cast<size_t>(MapSizeX) * MapSizeY * MapLayers) {}
  T& operator()(int x, int y, int z) { return Cells[Index(x, y, z)]; }
  const T& operator()(int x, int y, int z) const { return Cells[Index(x, y, z)]; }
  static bool Contains(int x, int y, int z) {
    return x >= 0 && x < MapSizeX && y >= 0 && y < MapSizeY && z >= 0 && z < MapLayers;
  }
  void Fill(const T& value) {
    for (auto& c : Cells) c = value;
  }

 private:
  static size_t Index(int x, int y, int z) {
    return (static_cast<size_t>(x) * MapSizeY + static_cast<size_t>(y)) * MapLayers + static_cast<size_t>(z);
  }
  std::vector<T> Cells;
};

inline TCellTriple CellTriple(int x, int y, int z) { return {x, y, z}; }

}  // namespace ug
