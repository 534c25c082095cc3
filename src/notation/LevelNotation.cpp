/*
 * Turns parsed notation into a compiled level: measure the layers, place one object per drawn
 * character, apply param and link lines, check the objects, then gather them sorted with counts
 * and text. CompileLevelNotation parses, runs a TCompiler through these steps and last asks
 * HeroLeavesDrawing whether the level is closed. The steps share Placed, the objects, and Index,
 * which maps a cell to its place in that list. A broken rule calls Fail, whose TNotationError ends
 * a strict compile and becomes the returned value; a lenient one catches it per line or object in
 * the later steps.
 */
#include "notation/LevelNotation.h"

#include <algorithm>
#include <tuple>

#include "notation/HeroReach.h"
#include "notation/NotationParser.h"
#include "world/Grid.h"

namespace ug {
namespace notation {
namespace {

constexpr int CrateHoldsChest = 2;  // the bonus a crate releases: a chest

std::string Where(int x, int y, int z) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
}

// Bytes outside printable ASCII are given by number, since one byte of a UTF-8 letter would garble
// the message: 0xD0 reads "byte 208". The cast keeps such bytes from coming out negative where
// char is signed.
std::string Symbol(char c) {
  if (c >= '!' && c <= '~') return std::string{'"', c, '"'};
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

// An object while the level is being compiled: where it came from, for the messages.
struct TPlaced {
  TLegendEntry Entry;
  char Symbol = 0;
  int X = 0, Y = 0, Z = 0;
  int RowLine = 0;
  int Param = -1;
  int ParamLine = 0;  // 0: the legend's param
  int LinkX = -1, LinkY = -1;
  int LinkLine = 0;
};

// Good for one Compile call: a second would place the same rows again on top of the first.
class TCompiler {
 public:
  TCompiler(TSource source, bool lenient) : Source(std::move(source)), Index(MapCells, -1), Lenient(lenient) {}

  // MeasureLayers has to come first, because PlaceCell writes to Index without a bounds check and
  // relies on rows that fit the map. Params and links need the placed objects, and CheckObject
  // needs both applied.
  TCompiledLevel Compile() {
    MeasureLayers();
    PlaceRows();
    // Hero.Z below 0 means that no "@" was met. Errors thrown up to here, such as uneven rows or
    // an unknown character, end a lenient compile too; only what follows is dropped piece by
    // piece.
    if (Hero.Z < 0 && Lenient) Hero = {0, 0, 1};
    if (Hero.Z < 0) Fail(0, "no hero: put one \"@\" in a layer");
    if (Lenient) {
      Drop(Source.Params, [&](const TParamLine& l) { ApplyParam(l); });
      Drop(Source.Links, [&](const TLinkLine& l) { ApplyLink(l); });
      Drop(Source.Hints, [&](const THintLine& l) { CheckHint(l); });
      std::vector<TPlaced> kept;
      // Each check sees the whole of Placed, refused objects included, so the outcome does not
      // depend on the order of the loop.
      for (const TPlaced& p : Placed) {
        try {
          CheckObject(p);
          kept.push_back(p);
        } catch (const TNotationError&) {
        }
      }
      // From here on the positions in Index no longer match Placed, so At and Target must not be
      // used; Result does without them.
      Placed = std::move(kept);
    } else {
      // Hints are missing here because Result has them checked, through Hints, in both modes.
      for (const TParamLine& l : Source.Params) ApplyParam(l);
      for (const TLinkLine& l : Source.Links) ApplyLink(l);
      for (const TPlaced& p : Placed) CheckObject(p);
    }
    return Result();
  }

 private:
  static constexpr int MapCells = MapSizeX * MapSizeY * MapLayers;

  static int CellIndex(int x, int y, int z) { return (z * MapSizeY + y) * MapSizeX + x; }

  // Gives nullptr for a cell off the map as well as for an empty one, so checks may probe any
  // coordinates. The hero is not in Index and is not found here. The pointer goes stale when
  // Placed grows or is replaced.
  TPlaced* At(int x, int y, int z) {
    if (x < 0 || x >= MapSizeX || y < 0 || y >= MapSizeY || z < 0 || z >= MapLayers) return nullptr;
    const int i = Index[static_cast<size_t>(CellIndex(x, y, z))];
    return i < 0 ? nullptr : &Placed[static_cast<size_t>(i)];
  }

  std::string Describe(const TPlaced& p) const {
    return "the " + Symbol(p.Symbol) + " (kind " + std::to_string(p.Entry.Kind) + ") at " +
           Where(p.X, p.Y, p.Z);
  }

  // Layers may differ in size, though the rows of one layer may not: layers of 10 by 4 and 6 by 7
  // cells give MaxX 9 and MaxY 6.
  void MeasureLayers() {
    for (int z = 0; z < MapLayers; ++z) {
      const TLayer& layer = Source.Layers[static_cast<size_t>(z)];
      if (layer.Line == 0) continue;
      if (layer.Rows.empty()) Fail(layer.Line, "layer " + std::to_string(z) + " has no rows");
      if (layer.Rows.size() > static_cast<size_t>(MapSizeY)) {
        // Rows are indexed from 0, so the one at MapSizeY is the first too many.
        Fail(layer.Rows[MapSizeY].Line, "layer " + std::to_string(z) + " is taller than " +
                                            std::to_string(MapSizeY) + " rows");
      }
      const size_t width = layer.Rows.front().Cells.size();
      for (const TRow& row : layer.Rows) {
        if (row.Cells.size() > static_cast<size_t>(MapSizeX)) {
          Fail(row.Line, "the row is " + std::to_string(row.Cells.size()) +
                             " cells wide; a level is at most " + std::to_string(MapSizeX));
        }
        if (row.Cells.size() != width) {
          Fail(row.Line, "the row is " + std::to_string(row.Cells.size()) +
                             " cells wide, the first row of layer " + std::to_string(z) +
                             " is " + std::to_string(width) +
                             " (write empty cells at a row's ends as \".\")");
        }
      }
      MaxX = std::max(MaxX, static_cast<int>(width) - 1);
      MaxY = std::max(MaxY, static_cast<int>(layer.Rows.size()) - 1);
    }
  }

  // The level's own legend is asked first, so a level can redefine a default character.
  const TLegendEntry* Lookup(char c) const {
    if (auto it = Source.Legend.find(c); it != Source.Legend.end()) return &it->second.Entry;
    for (const TLegendChar& d : DefaultLegend()) {
      if (d.Symbol == c) return &d.Entry;
    }
    return nullptr;
  }

  void PlaceRows() {
    for (int z = 0; z < MapLayers; ++z) {
      const auto& rows = Source.Layers[static_cast<size_t>(z)].Rows;
      // Rows are written top first and layers align at the bottom row, y = 0.
      for (size_t i = 0; i < rows.size(); ++i) {
        // With three rows, i = 0 gives y = 2 and i = 2 gives y = 0.
        const int y = static_cast<int>(rows.size() - 1 - i);
        const TRow& row = rows[i];
        for (size_t x = 0; x < row.Cells.size(); ++x) {
          PlaceCell(row, static_cast<int>(x), y, z);
        }
      }
    }
  }

  void PlaceCell(const TRow& row, int x, int y, int z) {
    const char c = row.Cells[static_cast<size_t>(x)];
    if (IsEmptySymbol(c)) return;
    // The hero is kept apart from Placed and Index, so a check that cares about him has to compare
    // with Hero itself, as CheckGate does.
    if (c == HeroSymbol) {
      if (Hero.Z >= 0) {
        Fail(row.Line, "a second hero at " + Where(x, y, z) + " (the first is on line " +
                           std::to_string(HeroLine) + ")");
      }
      Hero = {x, y, z};
      HeroLine = row.Line;
      return;
    }
    const TLegendEntry* entry = Lookup(c);
    if (entry == nullptr) {
      // The column counts from 1 within the trimmed row, unlike cell coordinates, which start at
      // 0.
      Fail(row.Line, "unknown character " + Symbol(c) + " in column " + std::to_string(x + 1) +
                         " of the row (add a legend line for it)");
    }
    TPlaced p;
    p.Entry = *entry;
    p.Symbol = c;
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.RowLine = row.Line;
    p.Param = entry->Param;
    // Set before the push_back, while size() is still the position the object is about to take.
    Index[static_cast<size_t>(CellIndex(x, y, z))] = static_cast<int>(Placed.size());
    Placed.push_back(std::move(p));
  }

  // The object a param or link line names; grid and trigger objects only.
  TPlaced& Target(const TCellLine& l, std::string_view what) {
    TPlaced* p = At(l.X, l.Y, l.Z);
    if (p == nullptr) {
      Fail(l.Line, std::string(what) + " " + Where(l.X, l.Y, l.Z) + ": the cell is empty" +
                       (l.X > MaxX || l.Y > MaxY ? " (outside the level)" : ""));
    }
    // Result copies no param or link for a nogrid object, so a line naming one would have no
    // effect.
    if (p->Entry.ModelOnly) {
      Fail(l.Line, std::string(what) + " " + Where(l.X, l.Y, l.Z) + ": " + Describe(*p) +
                       " is a nogrid decoration");
    }
    return *p;
  }

  // The lines a lenient compile cannot use are left out.
  template <class TLine, class TApply>
  static void Drop(std::vector<TLine>& lines, TApply apply) {
    // A dropped line is not undone, so apply has to refuse before it changes anything, as
    // ApplyParam and ApplyLink do. The list is replaced only after the loop, because CheckHint
    // compares addresses inside Source.Hints.
    std::vector<TLine> kept;
    for (const TLine& l : lines) {
      try {
        apply(l);
        kept.push_back(l);
      } catch (const TNotationError&) {
      }
    }
    lines = std::move(kept);
  }

  // The value itself is judged later, by CheckObject. In a lenient compile a crate given param 9
  // therefore loses the crate, not just the param line.
  void ApplyParam(const TParamLine& l) {
    {
      TPlaced& p = Target(l, "param");
      const int kind = p.Entry.Kind;
      if (!TakesParam(kind)) Fail(l.Line, Describe(p) + " takes no param");
      // ParamLine doubles as the mark that a param line was applied; lines count from 1, which
      // leaves 0 free. LinkLine works the same way.
      if (p.ParamLine != 0) {
        Fail(l.Line, "a second param for " + Describe(p) + " (the first is on line " +
                         std::to_string(p.ParamLine) + ")");
      }
      p.Param = l.Value;
      p.ParamLine = l.Line;
    }
  }

  void ApplyLink(const TLinkLine& l) {
    {
      TPlaced& p = Target(l, "link");
      if (!TakesLink(p.Entry.Kind)) Fail(l.Line, Describe(p) + " takes no link");
      if (p.LinkLine != 0) {
        Fail(l.Line, "a second link for " + Describe(p) + " (the first is on line " +
                         std::to_string(p.LinkLine) + ")");
      }
      // Only the bounds matter here. Whether a plate's link meets a gate is left to CheckObject; a
      // tunnel's target cell may be empty.
      if (l.ToX > MaxX || l.ToY > MaxY) {
        Fail(l.Line, "the link to " + std::to_string(l.ToX) + " " + std::to_string(l.ToY) +
                         " points outside the level");
      }
      p.LinkX = l.ToX;
      p.LinkY = l.ToY;
      p.LinkLine = l.Line;
    }
  }

  // The line a message about p's param points at: its param line, else its row.
  static int ParamLine(const TPlaced& p) { return p.ParamLine != 0 ? p.ParamLine : p.RowLine; }

  void CheckObject(const TPlaced& p) {
    const int kind = p.Entry.Kind;
    // Decorations are exempt from the rules below, whatever their kind.
    if (p.Entry.ModelOnly) return;
    if ((kind == cell::Gate || kind == cell::Exit) && p.Z != 1) {
      Fail(p.RowLine, Describe(p) + " belongs in layer 1");
    }
    // A crate's param is the bonus it releases, as the game's rules number them.
    if (kind == cell::Crate && (p.Param < -1 || p.Param > 8)) {
      Fail(ParamLine(p), Describe(p) + ": a crate holds -1 (nothing), 1 (mushroom), 2 (chest), "
                                       "3 (extra life), 4 (running mushroom), 5 (evil mushroom) or "
                                       "6 to 8 (key 1 to 3), not " +
                             std::to_string(p.Param));
    }
    if (kind == cell::Secret && p.Param != 1 && p.Param != 2) {
      Fail(ParamLine(p), Describe(p) + ": a secret is 1 (counted) or 2 (sound only), not " +
                             std::to_string(p.Param));
    }
    if ((kind == cell::Key || kind == cell::Door) && p.Param < 0) {
      Fail(ParamLine(p), Describe(p) + ": a key number is 0 or more");
    }
    if (kind == cell::Spring) CheckSpring(p);
    if (kind == cell::Gate) CheckGate(p);
    // A plate without a link line passes. The lookup is fixed to layer 1 because gates are allowed
    // only there. A gate is an object in its bottom cell alone, so a link to one of the two cells
    // above it finds no gate and is refused.
    if (kind == cell::Plate && p.LinkLine != 0) {
      const TPlaced* gate = At(p.LinkX, p.LinkY, 1);
      if (gate == nullptr || gate->Entry.ModelOnly || gate->Entry.Kind != cell::Gate) {
        Fail(p.LinkLine, "the plate at " + Where(p.X, p.Y, p.Z) + " links to " +
                             std::to_string(p.LinkX) + " " + std::to_string(p.LinkY) +
                             ", which is no gate's bottom cell in layer 1");
      }
    }
  }

  // The column includes the spring's own cell: at row 1 with param 3, top is 1 + 3 - 1 = 3, so it
  // covers rows 1 to 3 and MaxY must be at least 3.
  void CheckSpring(const TPlaced& p) {
    if (p.Param < 1) Fail(ParamLine(p), Describe(p) + ": a spring column is 1 cell or more");
    const int top = p.Y + p.Param - 1;
    if (top > MaxY) {
      Fail(ParamLine(p), Describe(p) + " shoots " + std::to_string(p.Param) +
                             " rows high, past the top row " + std::to_string(MaxY));
    }
    for (int r = p.Y; r <= top; ++r) {
      const TPlaced* q = At(p.X, r, p.Z);
      // Only triggers (exit, tunnel, secret) are refused in the column; grid objects and
      // decorations may stand there.
      if (q != nullptr && q->Entry.Section() == TCellSection::Trigger) {
        Fail(ParamLine(p), "the column of " + Describe(p) + " runs into " + Describe(*q));
      }
    }
  }

  // A gate at row 2 needs rows 3 and 4, so MaxY must be 4 or more. Whatever is placed there counts
  // as an obstacle, decorations included.
  void CheckGate(const TPlaced& p) {
    if (p.Y + 2 > MaxY) {
      Fail(p.RowLine, Describe(p) + " is three cells tall and runs past the top row " +
                          std::to_string(MaxY));
    }
    for (int r = p.Y + 1; r <= p.Y + 2; ++r) {
      const TPlaced* q = At(p.X, r, p.Z);
      // When the hero is the one in the way q is null, which is why the message below asks about
      // him before it touches q.
      const bool hero = Hero.X == p.X && Hero.Y == r && Hero.Z == p.Z;
      if (q != nullptr || hero) {
        Fail(p.RowLine, Describe(p) + " needs the two cells above it free, but row " +
                            std::to_string(r) + " holds " + (hero ? "the hero" : Describe(*q)));
      }
    }
  }

  // h must be an element of Source.Hints, not a copy: the loop stops at h's own address, so h is
  // compared with earlier hints only and the later of two is refused.
  void CheckHint(const THintLine& h) const {
    if (h.X > MaxX || h.Y > MaxY) {
      Fail(h.Line, "the hint at " + Where(h.X, h.Y, h.Z) + " is outside the level");
    }
    for (const THintLine& other : Source.Hints) {
      if (&other == &h) break;
      if (other.X == h.X && other.Y == h.Y && other.Z == h.Z) {
        Fail(h.Line, "a second hint at " + Where(h.X, h.Y, h.Z) + " (the first is on line " +
                         std::to_string(other.Line) + ")");
      }
    }
  }

  std::vector<TCompiledHint> Hints() const {
    std::vector<TCompiledHint> hints;
    for (const THintLine& h : Source.Hints) {
      CheckHint(h);
      hints.push_back({h.X, h.Y, h.Z, h.Name, h.Picture});
    }
    return hints;
  }

  TCompiledLevel Result() {
    TCompiledLevel level;
    level.Hints = Hints();
    level.Title = Source.Title;
    level.RussianTitle = Source.RussianTitle;
    level.MaxX = MaxX;
    level.MaxY = MaxY;
    level.HeroX = Hero.X;
    level.HeroY = Hero.Y;
    level.HeroZ = Hero.Z;
    int chests = 0, secrets = 0;
    std::vector<const TPlaced*> order;
    for (const TPlaced& p : Placed) order.push_back(&p);
    // Rows were placed top first, while the compiled level lists them upward. A cell holds one
    // object at most, so no two keys are equal. The pointers need Placed to stay unchanged until
    // the loop below ends.
    std::sort(order.begin(), order.end(), [](const TPlaced* a, const TPlaced* b) {
      return std::tie(a->Z, a->Y, a->X) < std::tie(b->Z, b->Y, b->X);
    });
    for (const TPlaced* p : order) {
      const TLegendEntry& e = p->Entry;
      TCompiledObject o;
      o.Name = ObjectName(e.Kind, p->X, p->Y, p->Z);
      o.Kind = e.Kind;
      o.X = p->X;
      o.Y = p->Y;
      o.Z = p->Z;
      o.Section = e.Section();
      o.HasModel = e.HasModel();
      o.Mesh = e.Mesh;
      o.Material = e.Material;
      o.Scale = e.Scale;
      o.Pitch = e.Pitch;
      o.Roll = e.Roll;
      // Decorations keep param and link at -1 and stay out of the counts, so a nogrid chest does
      // not raise the number of chests.
      if (o.Section != TCellSection::ModelOnly) {
        o.Param = p->Param;
        o.LinkX = p->LinkX;
        o.LinkY = p->LinkY;
        chests += o.Kind == cell::Chest || (o.Kind == cell::Crate && o.Param == CrateHoldsChest);
        secrets += o.Kind == cell::Secret && o.Param == 1;
      }
      level.Objects.push_back(std::move(o));
    }
    // A number in the notation wins over the count. A missing line or "auto" leaves Value empty,
    // and the count is used; snow is not counted and falls back to 0.
    level.Chests = Source.Chests.Value.value_or(chests);
    level.Secrets = Source.Secrets.Value.value_or(secrets);
    level.Snow = Source.Snow.Value.value_or(0);
    // Made last, from a level whose other fields are already filled.
    level.Text = LevelFileText(level);
    return level;
  }

  TSource Source;
  std::vector<TPlaced> Placed;
  std::vector<int> Index;  // CellIndex -> Placed, or -1
  TCellTriple Hero;
  int HeroLine = 0;
  int MaxX = 0, MaxY = 0;
  bool Lenient = false;
};

}  // namespace
}  // namespace notation

// Goes through the list one by one and finds decorations too. The pointer is good only while
// Objects stays unchanged.
const TCompiledObject* TCompiledLevel::At(int x, int y, int z) const {
  for (const TCompiledObject& o : Objects) {
    if (o.X == x && o.Y == y && o.Z == z) return &o;
  }
  return nullptr;
}

std::string Describe(const TNotationError& error) {
  if (error.Line == 0) return error.Message;
  return "line " + std::to_string(error.Line) + ": " + error.Message;
}

std::variant<TCompiledLevel, TNotationError> CompileLevelNotation(std::string_view notation,
                                                                  TCompileOptions options) {
  try {
    TCompiledLevel level = notation::TCompiler(notation::ParseNotation(notation), options.Lenient).Compile();
    if (const std::optional<TCellTriple> out = options.OpenEdges || options.Lenient ? std::nullopt : HeroLeavesDrawing(level)) {
      return TNotationError{0, "the hero can walk out of the drawing to " + notation::Where(out->X, out->Y, out->Z) +
                                   " (past column " + std::to_string(level.MaxX) + " or row " +
                                   std::to_string(level.MaxY) + "): close the level there with ground"};
    }
    return level;
  } catch (const TNotationError& error) {
    return error;
  }
}

}  // namespace ug
