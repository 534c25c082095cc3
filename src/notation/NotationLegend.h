#pragma once
// What each character of a level notation stands for, and the kind rules the compiler
// follows: which section an object goes to, what takes a param or a link, how it is named.
#include <string>
#include <string_view>
#include <vector>

namespace ug {

// Where a character's object ends up in the level file.
enum class TCellSection { Grid, Trigger, ModelOnly };

struct TLegendEntry {
  int Kind = 0;
  int Mesh = -1;  // -1: the object has no model
  std::string Material;
  float Scale = 1.0f;
  float Pitch = 0.0f;
  float Roll = 0.0f;
  int Param = -1;  // the param an object gets unless a param line says otherwise
  bool ModelOnly = false;  // a decoration that takes no grid cell
  bool HasModel() const;
  TCellSection Section() const;
  bool operator==(const TLegendEntry&) const = default;
};

struct TLegendChar {
  char Symbol;
  std::string_view Meaning;
  TLegendEntry Entry;
};

// The characters every level knows; the one table of default meshes and materials.
const std::vector<TLegendChar>& DefaultLegend();
// The first default entry of kind, or nullptr: fills what a level's own legend leaves out.
const TLegendEntry* DefaultEntryOfKind(int kind);

inline constexpr char HeroSymbol = '@';
// A cell with nothing in it: a point, or a space between other characters.
bool IsEmptySymbol(char c);

// Kinds read from the trigger grid rather than the level grid.
bool IsTriggerKind(int kind);
bool TakesParam(int kind);
bool TakesLink(int kind);

// The unique object name of the object of kind at (x, y, z), e.g. "AStone4x2x1".
std::string ObjectName(int kind, int x, int y, int z);

}  // namespace ug
