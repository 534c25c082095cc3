#include "editor/LevelDecompile.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "notation/NotationParser.h"
#include "platform/Cp1251.h"

namespace ug::editor {
namespace {

constexpr int CrateHoldsChest = 2;  // a crate's param: it releases a chest

// Characters for a level's own legend, in the order they are taken; the default ones are
// skipped unless a character redefines the default of its own kind.
constexpr std::string_view OwnSymbols =
    "abdfghijklnopqstuvxyzAFHIJNOQRUVWXYZ0123456789!\"$',-/:;<>()[]{}\\`";

struct TObject {
  TCell At;
  TLegendEntry Entry;
  int Param = -1;  // as the file has it
  TPoint Link;
};

// What a legend line of kind starts from, as the notation reads it.
TLegendEntry Base(int kind) {
  const TLegendEntry* d = DefaultEntryOfKind(kind);
  TLegendEntry e = d != nullptr ? *d : TLegendEntry{};
  e.Kind = kind;
  return e;
}

// Two entries that compile to the same object (an object without a model has no material).
bool SameObject(const TLegendEntry& a, const TLegendEntry& b) {
  if (a.Kind != b.Kind || a.ModelOnly != b.ModelOnly || a.Param != b.Param || a.HasModel() != b.HasModel()) {
    return false;
  }
  return !a.HasModel() || (a.Mesh == b.Mesh && a.Material == b.Material && a.Scale == b.Scale &&
                           a.Pitch == b.Pitch && a.Roll == b.Roll);
}

std::optional<char> DefaultSymbol(const TLegendEntry& e) {
  for (const TLegendChar& d : DefaultLegend()) {
    if (SameObject(d.Entry, e)) return d.Symbol;
  }
  return std::nullopt;
}

bool IsDefaultSymbol(char c) {
  const auto& legend = DefaultLegend();
  return std::any_of(legend.begin(), legend.end(), [c](const TLegendChar& d) { return d.Symbol == c; });
}

class TDecompiler {
 public:
  explicit TDecompiler(const TLevelRecord& record) : R(record), ByModel(record.Models.size()) {
    for (std::size_t i = 0; i < R.Models.size(); ++i) ModelIndex.emplace(R.Models[i].Name, i);
    for (std::size_t i = 0; i < R.Placements.size(); ++i) {
      ByModel[static_cast<std::size_t>(R.Placements[i].Model)].push_back(i);
    }
    Used.assign(R.Placements.size(), false);
  }

  TEditorLevel Run() {
    if (!R.Header || !R.Counters) notation::Fail(0, "the level file has no header");
    std::set<std::tuple<int, int, int>> gates;
    for (const TLevelCell& c : R.Grid) {
      if (c.Cell.Kind == cell::Gate) gates.emplace(c.X, c.Y, c.Z);
    }
    for (const TLevelCell& c : R.Grid) {
      const bool upper = c.Cell.Kind == cell::Gate &&
                         (gates.count({c.X, c.Y - 1, c.Z}) != 0 || gates.count({c.X, c.Y - 2, c.Z}) != 0);
      if (!upper && c.Cell.Kind != cell::SpringColumn && c.Cell.Kind != cell::Empty) AddCell(c);
    }
    for (const TLevelCell& c : R.Triggers) {
      if (c.Cell.Kind != cell::SpringColumn && c.Cell.Kind != cell::Empty) AddCell(c);
    }
    AddDecorations();
    TEditorLevel level = Sized();
    level.Ref({R.Header->HeroX, R.Header->HeroY, R.Header->HeroZ}) = HeroSymbol;
    AssignSymbols(level);
    Draw(level);
    for (const TLevelHint& h : R.Hints) level.Hints.emplace(TCell{h.X, h.Y, h.Z}, THintText{h.Name, h.Picture});
    Count(level);
    return level;
  }

 private:
  // The first placement of the model named name not yet taken, if any.
  const TLevelPlacement* TakePlacement(const std::string& name) {
    const auto model = ModelIndex.find(name);
    if (model == ModelIndex.end()) return nullptr;
    for (std::size_t i : ByModel[model->second]) {
      if (!Used[i]) {
        Used[i] = true;
        return &R.Placements[i];
      }
    }
    return nullptr;
  }

  static void Place(TLegendEntry& e, const TModel& model, const TLevelPlacement& p) {
    e.Mesh = model.Mesh;
    e.Material = model.Material;
    e.Scale = p.Scale;
    e.Pitch = p.Pitch;
    e.Roll = p.Roll;
  }

  void AddCell(const TLevelCell& c) {
    const int kind = c.Cell.Kind;
    TObject o{{c.X, c.Y, c.Z}, Base(kind), c.Cell.Param, c.Cell.Link};
    o.Entry.Mesh = -1;
    if (const TLevelPlacement* p = TakePlacement(c.Cell.Name)) {
      Place(o.Entry, R.Models[static_cast<std::size_t>(p->Model)], *p);
    }
    // A param a param line can give stays with the cell; any other is the character's.
    if (!TakesParam(kind)) o.Entry.Param = c.Cell.Param;
    Objects.push_back(std::move(o));
  }

  // Models without a cell: nogrid decorations in the cell they stand in.
  void AddDecorations() {
    for (std::size_t i = 0; i < R.Placements.size(); ++i) {
      if (Used[i]) continue;
      const TLevelPlacement& p = R.Placements[i];
      const TModel& model = R.Models[static_cast<std::size_t>(p.Model)];
      // Checked as floats first: a far placement does not fit in an int.
      const float x = std::floor(p.X), y = std::round(p.Y), z = std::floor(p.Z);
      if (!(x >= 0 && x < MapSizeX && y >= 0 && y < MapSizeY && z >= 0 && z < MapLayers)) continue;
      const TCell at{static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
      TObject o{at, Base(model.Kind), -1, {}};
      Place(o.Entry, model, p);
      o.Entry.ModelOnly = true;
      if (o.Entry.HasModel() && !o.Entry.Material.empty()) Objects.push_back(std::move(o));
    }
  }

  // The header's size, grown to hold every object, hint and link.
  TEditorLevel Sized() const {
    int width = R.Header->MaxX + 1, height = R.Header->MaxY + 1;
    auto hold = [&](int x, int y) {
      width = std::max(width, x + 1);
      height = std::max(height, y + 1);
    };
    hold(R.Header->HeroX, R.Header->HeroY);
    for (const TObject& o : Objects) {
      hold(o.At.X, o.At.Y);
      if (TakesLink(o.Entry.Kind) && o.Link.X >= 0 && o.Link.Y >= 0) hold(o.Link.X, o.Link.Y);
    }
    for (const TLevelHint& h : R.Hints) hold(h.X, h.Y);
    return TEditorLevel(std::min(width, MaxSide), std::min(height, MaxSide));
  }

  // Default characters for what matches them, then own ones: a character redefines the
  // default of its kind while that is free, so the forest's ground stays "#".
  void AssignSymbols(TEditorLevel& level) {
    for (const TObject& o : Objects) {
      if (auto d = DefaultSymbol(o.Entry)) Taken.insert(*d);
    }
    std::size_t next = 0;
    for (const TObject& o : Objects) {
      if (DefaultSymbol(o.Entry) || OwnSymbol(level, o.Entry)) continue;
      char symbol = 0;
      const TLegendEntry* kindDefault = DefaultEntryOfKind(o.Entry.Kind);
      for (const TLegendChar& d : DefaultLegend()) {
        if (&d.Entry == kindDefault && Taken.count(d.Symbol) == 0) symbol = d.Symbol;
      }
      while (symbol == 0 && next < OwnSymbols.size()) {
        const char c = OwnSymbols[next++];
        if (!IsDefaultSymbol(c) && Taken.count(c) == 0) symbol = c;
      }
      if (symbol == 0) {
        notation::Fail(0, "the level has more kinds of objects than the editor has characters for");
      }
      Taken.insert(symbol);
      level.Legend[symbol] = o.Entry;
    }
  }

  static std::optional<char> OwnSymbol(const TEditorLevel& level, const TLegendEntry& e) {
    for (const auto& [symbol, own] : level.Legend) {
      if (SameObject(own, e)) return symbol;
    }
    return std::nullopt;
  }

  // One character per cell: the hero, then objects in file order; later ones on a taken
  // cell are left out.
  void Draw(TEditorLevel& level) {
    for (TObject& o : Objects) {
      if (!level.Inside(o.At) || level.At(o.At) != Empty) continue;
      const char symbol = DefaultSymbol(o.Entry) ? *DefaultSymbol(o.Entry) : *OwnSymbol(level, o.Entry);
      level.Ref(o.At) = symbol;
      Drawn.push_back(&o);
      if (o.Entry.ModelOnly) continue;
      if (TakesParam(o.Entry.Kind) && o.Param != o.Entry.Param) level.Params[o.At] = o.Param;
      if (TakesLink(o.Entry.Kind) && o.Link.X >= 0 && o.Link.Y >= 0) level.Links[o.At] = o.Link;
    }
  }

  // A counter the compiler would count the same stays auto.
  void Count(TEditorLevel& level) const {
    int chests = 0, secrets = 0;
    for (const TObject* o : Drawn) {
      if (o->Entry.ModelOnly) continue;
      const int kind = o->Entry.Kind;
      chests += kind == cell::Chest || (kind == cell::Crate && o->Param == CrateHoldsChest);
      secrets += kind == cell::Secret && o->Param == 1;
    }
    level.Snow = R.Counters->Snow;
    if (R.Counters->Chests != chests) level.Chests = R.Counters->Chests;
    if (R.Counters->Secrets != secrets) level.Secrets = R.Counters->Secrets;
  }

  const TLevelRecord& R;
  std::unordered_map<std::string, std::size_t> ModelIndex;  // name -> its first model
  std::vector<std::vector<std::size_t>> ByModel;            // model -> its placements
  std::vector<bool> Used;                                   // placements given to a cell
  std::vector<TObject> Objects;
  std::vector<const TObject*> Drawn;
  std::set<char> Taken;
};

// The loader's message box text as one UTF-8 message with its line.
std::string LoaderMessage(const TLevelError& e) {
  std::string text;
  for (char c : FromCp1251(e.Message())) {
    if (c == '\n') continue;
    text += c == '\r' ? ' ' : c;
  }
  return text;
}

}  // namespace

TEditorLevel FromLevelFile(const TLevelRead& read) {
  if (read.Error) notation::Fail(read.Error->Line, LoaderMessage(*read.Error));
  return TDecompiler(read.Level).Run();
}

}  // namespace ug::editor
