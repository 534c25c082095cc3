/*
 * Shared helpers of the world code: field and number parsing, scene child names, searches for
 * cells and models, and names of numeric codes. Cell searches work in two ways, switched by
 * CellNamesValid in the world. Normally FindCellByName scans the map; while a TCellNameIndex lives
 * it reads CellNames instead. ClearCell updates that index or switches it off, and the index's
 * destructor ends its use.
 */
#include "world/UGTypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "platform/Scene.h"

namespace ug {

// Tests membership in a fixed list whose order does not matter: 11 is in it, 12 is not.
bool IsRestoreKind(int kind) {
  static constexpr int kinds[] = {3, 4, 10, 11, 14, 15, 16, 19, 20, 21, 22, 25, 30, 32, 33, 34};
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

std::string_view FieldOf(std::string_view text, int n, char sep) {
  if (n < 0) return {};
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) return {};
    // Skips one separator per round, so after n rounds start stands at the first character of
    // field n.
    start = at + 1;
  }
  size_t end = text.find(sep, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  // from_chars takes a minus sign but no plus. It also reports values beyond 32 bits, so
  // "2147483648" yields nullopt.
  if (text.empty() || text.front() == '+') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

float ParseFloatOrZero(std::string_view text) {
  // from_chars refuses a leading plus, so one is dropped first: "+1.5" gives 1.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return 0.0f;
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan" as numbers; the isfinite test turns them into 0.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
  return static_cast<float>(value);
}

int ChildByName(const TSceneNode& group, std::string_view name) {
  return group.IndexOfChild(name);
}

std::string UniqueChildName(const TSceneNode& group, std::string_view prefix) {
  // Ends at the first free number, since a group has finitely many children.
  for (int i = 0;; ++i) {
    std::string name = std::string(prefix) + std::to_string(i);
    if (group.IndexOfChild(name) < 0) return name;
  }
}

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

// With several cells of one name, the winner is the leftmost in the last row of the last layer
// that has it. For matches at (2,1,0), (5,1,0) and (4,3,0) the result is (4,3,0).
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

// Records the map's names once, at construction, following the same rule as the scan: the first
// cell of each row counts and later rows override earlier ones. The index lives in the world, so
// when any TCellNameIndex ends, lookups go back to scanning.
TCellNameIndex::TCellNameIndex(TWorld& w) : World(w) {
  w.CellNames.clear();
  std::unordered_map<std::string, int> lastRow;  // a name counts once per row
  ScanCells(w, [&](int x, int y, int z) {
    const std::string& name = w.LevelMap(x, y, z).Name;
    // Numbers rows across layers, so the same y in two layers counts as two rows.
    const int row = z * MapSizeY + y;
    auto [at, fresh] = lastRow.emplace(name, row);
    // The scan finishes a row before starting the next, so remembering only the last row of a name
    // is enough to skip its repeats.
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

// Resets a cell to its default state; a triple with -1 in it or outside the grid is ignored.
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
      // The entries stay but are no longer read; the next TCellNameIndex clears and refills them.
      w.CellNamesValid = false;
    }
  }
  // Must come last: the index update above still reads the old name through target.
  target = TMapCell{};
}

// The lowest index wins when several models share a name, and -1 means none has it.
int FindModelByName(const TWorld& w, std::string_view name) {
  for (size_t i = 0; i < w.LevelModels.size(); ++i) {
    if (w.LevelModels[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

template <size_t N>
std::string_view NameIn(const std::string_view (&table)[N], int value) {
  // N is cast to int to keep the comparison signed.
  if (value < 0 || value >= static_cast<int>(N)) return "none";
  return table[value];
}

constexpr std::string_view StateNames[] = {
    "gsLoad",       "gsGame",          "gsConsole",    "gsViewReplay", "gsMainMenu",
    "gsSelect",     "gsCinema",        "gsComplete",   "gsQuitGame",   "gsCongratulations",
    "gsHighScores", "gsEnterName",     "gsGameOver",   "gsRestart",    "gsHelp",
    "gsOptions",    "gsDefineKeys",    "gsDetectKey",  "gsGameMenu",   "gsQuitLevel",
    "gsSolution"};

constexpr std::string_view ActionNames[] = {
    "maRunLeft", "maRunRight", "maRollLeft", "maRollRight", "maWait",
    "maFall",    "maPushLeft", "maPushRight", "maFlyUp",    "maFlyDown",
    "maKick",    "maDead",     "maJump",      "maUp",       "maDieHunger"};

constexpr std::string_view Letters[] = {"l", "r", "f", "u", "d", "b", "w"};

}  // namespace

std::string_view StateName(int state) { return NameIn(StateNames, state); }

std::ostream& operator<<(std::ostream& out, TGameState state) { return out << StateName(state); }
std::string_view ActionName(int action) { return NameIn(ActionNames, action); }
std::string_view ReplayLetter(int code) { return NameIn(Letters, code); }

}  // namespace ug
