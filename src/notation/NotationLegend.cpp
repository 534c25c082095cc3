/*
 * Holds the table of default characters and the rules that depend on an object's kind. The parser
 * copies a default entry as the base of a level's own legend line, and the compiler looks up
 * characters the level does not define. The kind rules then decide an object's section, whether
 * param and link lines may name it, and its name in the file.
 */
#include "notation/NotationLegend.h"

#include <algorithm>

#include "world/Grid.h"

namespace ug {
namespace {

// The models of the content pack (data/models.md); they live here only, so changing one
// changes every compiled level. Like the hero, every model stands along Z and is pitched
// up by 90 degrees, at the scale the game gives the bonuses it builds itself.
constexpr float ModelScale = 0.0255f;
constexpr float KeyScale = 0.018f;

// Builds a default entry that takes a grid cell. Keys get the smaller scale; the other kinds share
// ModelScale. A param of -1 means none was set.
TLegendEntry Model(int kind, int mesh, const char* material, int param = -1) {
  TLegendEntry e;
  e.Kind = kind;
  e.Mesh = mesh;
  e.Material = material;
  e.Param = param;
  e.Scale = kind == cell::Key ? KeyScale : ModelScale;
  e.Pitch = 90.0f;
  return e;
}

std::vector<TLegendChar> MakeDefaultLegend() {
  // Built by hand rather than with Model, because a secret has no mesh; param 1 makes it a counted
  // one.
  TLegendEntry secret;
  secret.Kind = cell::Secret;
  secret.Param = 1;
  return {
      {'#', "ground block", Model(cell::Block, 12, "Ground01")},
      {'=', "ground block, second sort", Model(cell::Support, 13, "Ground02")},
      {'S', "stone", Model(cell::Stone, 3, "Stone")},
      {'B', "crate (param: what it releases)", Model(cell::Crate, 4, "Crate")},
      {'M', "mushroom", Model(cell::Mushroom, 23, "Mushroom01")},
      {'K', "key (param: key number)", Model(cell::Key, 30, "Door01", 1)},
      {'D', "door (param: key number)", Model(cell::Door, 10, "Door", 1)},
      {'C', "chest", Model(cell::Chest, 46, "Chest")},
      {'L', "extra life", Model(cell::ExtraLife, 47, "Life")},
      {'~', "water", Model(cell::Water, 9, "Water")},
      {'_', "bridge plank", Model(cell::Bridge, 25, "Bridge")},
      {'^', "spring (param: column height)", Model(cell::Spring, 8, "Spring", 3)},
      {'P', "pressure plate (link: its gate)", Model(cell::Plate, 34, "Plate")},
      {'G', "gate, bottom cell", Model(cell::Gate, 33, "Gate")},
      {'E', "exit", Model(cell::Exit, 22, "Exit")},
      {'T', "tunnel mouth (link: where the hero comes out)", Model(cell::Tunnel, 27, "Tunnel")},
      {'?', "secret (param: 1 counted, 2 sound only)", secret},
      {'r', "rolling monster", Model(cell::RollingMonster, 21, "Roller")},
      {'w', "walking monster", Model(cell::WalkingMonster, 14, "Walker")},
      {'c', "chasing monster", Model(cell::ChasingMonster, 32, "Chaser")},
      {'e', "evil mushroom", Model(cell::EvilMushroom, 38, "EvilMush01")},
      {'m', "running mushroom", Model(cell::RunningMushroom, 37, "Mushroom02")},
      {'%', "scenery: bush", Model(0, 50, "Bush")},
      {'|', "scenery: post", Model(5, 51, "Post")},
      {'*', "scenery: rock", Model(6, 52, "Rock")},
      {'+', "scenery: fence", Model(7, 53, "Fence")},
      {'&', "scenery: tree", Model(18, 54, "Tree")},
  };
}

}  // namespace

// A secret has no model even when a legend line gives it a mesh. The parser refuses nogrid entries
// without a model, so a secret cannot be a decoration.
bool TLegendEntry::HasModel() const { return Mesh >= 0 && Kind != cell::Secret; }

// ModelOnly is tested first: a nogrid object of a trigger kind is still only a decoration and must
// not reach the trigger grid.
TCellSection TLegendEntry::Section() const {
  if (ModelOnly) return TCellSection::ModelOnly;
  return IsTriggerKind(Kind) ? TCellSection::Trigger : TCellSection::Grid;
}

const std::vector<TLegendChar>& DefaultLegend() {
  // Built on the first call and never changed, so pointers to its entries, such as those
  // DefaultEntryOfKind returns, stay good while the program runs.
  static const std::vector<TLegendChar> legend = MakeDefaultLegend();
  return legend;
}

// Table order matters: where two entries share a kind, the earlier one supplies the defaults.
const TLegendEntry* DefaultEntryOfKind(int kind) {
  const auto& legend = DefaultLegend();
  auto found = std::find_if(legend.begin(), legend.end(),
                            [kind](const TLegendChar& c) { return c.Entry.Kind == kind; });
  return found == legend.end() ? nullptr : &found->Entry;
}

bool IsEmptySymbol(char c) { return c == '.' || c == ' '; }

bool IsTriggerKind(int kind) {
  return kind == cell::Exit || kind == cell::Tunnel || kind == cell::Secret;
}

// The compiler refuses a param line for the remaining kinds.
bool TakesParam(int kind) {
  return kind == cell::Key || kind == cell::Door || kind == cell::Spring ||
         kind == cell::Crate || kind == cell::Secret;
}

bool TakesLink(int kind) { return kind == cell::Plate || kind == cell::Tunnel; }

// Unique within a level because a cell holds at most one object, and the "x" between the numbers
// keeps 1, 12 and 11, 2 apart.
std::string ObjectName(int kind, int x, int y, int z) {
  std::string word;
  switch (kind) {
    case cell::Block: word = "Block"; break;
    case cell::Support: word = "Ground"; break;
    case cell::Stone: word = "Stone"; break;
    case cell::Crate: word = "Crate"; break;
    case cell::Mushroom: word = "Mushroom"; break;
    case cell::Key: word = "Key"; break;
    case cell::Door: word = "Door"; break;
    case cell::Chest: word = "Chest"; break;
    case cell::ExtraLife: word = "Life"; break;
    case cell::Water: word = "Water"; break;
    case cell::Bridge: word = "Bridge"; break;
    case cell::Spring: word = "Spring"; break;
    case cell::Plate: word = "Plate"; break;
    case cell::Gate: word = "Gate"; break;
    case cell::Exit: word = "Exit"; break;
    case cell::Tunnel: word = "Tunnel"; break;
    case cell::Secret: word = "Secret"; break;
    case cell::RollingMonster: word = "Roller"; break;
    case cell::WalkingMonster: word = "Walker"; break;
    case cell::ChasingMonster: word = "Chaser"; break;
    case cell::EvilMushroom: word = "EvilMushroom"; break;
    case cell::RunningMushroom: word = "RunningMushroom"; break;
    // The kind number keeps scenery of different kinds apart when read in a file.
    default: word = "Scenery" + std::to_string(kind) + "At"; break;
  }
  return "A" + word + std::to_string(x) + "x" + std::to_string(y) + "x" + std::to_string(z);
}

}  // namespace ug
