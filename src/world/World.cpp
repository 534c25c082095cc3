#include "world/World.h"

namespace ug {

namespace {

// Calls visit(x, y, z) for every cell of the level, in scan order.
template <class Visit>
void ScanCells(const TWorld& w, Visit&& visit) {
  for (int z = 0; z < MapLayers; ++z) {
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) visit(x, y, z);
    }
  }
}

}  // namespace

void KeepAnimations(TWorld& w, int mesh, const std::vector<TAnimation>& animations) {
  for (TModelAnimations& m : w.ModelAnimations) {
    if (m.Mesh != mesh) continue;
    if (m.Animations != animations) m.Animations = animations;
    return;
  }
  w.ModelAnimations.push_back({mesh, animations});
}

void SwitchModelFrames(const TWorld& w, TFrameClock& clock, int mesh, std::string_view name, bool blended) {
  for (const TModelAnimations& m : w.ModelAnimations) {
    if (m.Mesh == mesh) return SwitchFrames(clock, m.Animations, name, blended);
  }
  clock.Animation = std::string(name);
}

TCellTriple FindCellByName(const TWorld& w, std::string_view name) {
  if (w.CellNamesValid) {
    auto it = w.CellNames.find(std::string(name));
    return it == w.CellNames.end() ? TCellTriple{} : it->second.Cell;
  }
  TCellTriple found;
  for (int z = 0; z < MapLayers; ++z) {
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        if (w.LevelMap(x, y, z).Name == name) {
          found = {x, y, z};
          break;  // the first match of a row; a later row or layer overrides it
        }
      }
    }
  }
  return found;
}

TCellNameIndex::TCellNameIndex(TWorld& w) : World(w) {
  w.CellNames.clear();
  std::unordered_map<std::string, int> lastRow;  // a name counts once per row
  ScanCells(w, [&](int x, int y, int z) {
    const std::string& name = w.LevelMap(x, y, z).Name;
    const int row = z * MapSizeY + y;
    auto [at, fresh] = lastRow.emplace(name, row);
    if (!fresh && at->second == row) return;
    at->second = row;
    TWorld::TCellName& entry = w.CellNames[name];
    entry.Cell = {x, y, z};
    ++entry.Rows;
  });
  w.CellNamesValid = true;
}

TCellNameIndex::~TCellNameIndex() {
  World.CellNamesValid = false;
  World.CellNames.clear();
}

void ClearCell(TWorld& w, TCellTriple c) {
  if (c.X == -1 || c.Y == -1 || c.Z == -1) return;
  if (!TGrid<TMapCell>::Contains(c.X, c.Y, c.Z)) return;
  TMapCell& target = w.LevelMap(c.X, c.Y, c.Z);
  if (w.CellNamesValid) {
    // A name on one row only is simply gone; for one on several rows the index cannot
    // tell which remains, so lookups go back to scanning.
    auto it = w.CellNames.find(target.Name);
    if (it != w.CellNames.end() && it->second.Rows <= 1 && it->second.Cell == c) {
      w.CellNames.erase(it);
    } else if (it != w.CellNames.end()) {
      w.CellNamesValid = false;
    }
  }
  target = TMapCell{};
}

int FindModelByName(const TWorld& w, std::string_view name) {
  for (size_t i = 0; i < w.LevelModels.size(); ++i) {
    if (w.LevelModels[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ug
