/*
 * Walks a level's cells and its param and link lines, and gathers the problems found into one
 * list. CheckLevel makes a TChecker for the call, whose Run keeps a fixed order: a missing exit
 * can be judged only after the walk over the objects has had its chance to set ExitFound. ObjectAt
 * and ParamOf settle what stands on a cell and which param counts there. The compiler is asked
 * last, and only when the list is still empty, so its refusal never repeats a listed fault.
 */
#include "editor/Checks.h"

#include <algorithm>
#include <set>
#include <variant>

#include "editor/LevelText.h"
#include "notation/HeroReach.h"
#include "world/SayLater.h"

namespace ug::editor {
namespace {

// The messages, as message ids the screen translates (po/).
namespace text {
constexpr std::string_view NoHero = SayLater("no hero");
constexpr std::string_view SecondHero = SayLater("a second hero");
constexpr std::string_view NoExit = SayLater("no exit");
constexpr std::string_view ExitLayer = SayLater("an exit belongs in the play layer");
constexpr std::string_view GateLayer = SayLater("a gate belongs in the play layer");
constexpr std::string_view GateTooHigh = SayLater("the gate does not fit in the level");
constexpr std::string_view GateBlocked = SayLater("a gate needs two free cells above it");
constexpr std::string_view SpringOut = SayLater("the spring column does not fit in the level");
constexpr std::string_view SpringBlocked = SayLater("the spring column runs into an exit, tunnel or secret");
constexpr std::string_view PlateNoLink = SayLater("the plate is not linked to a gate");
constexpr std::string_view PlateNotGate = SayLater("a plate links to a gate's bottom cell");
constexpr std::string_view TunnelNoLink = SayLater("the tunnel leads nowhere");
constexpr std::string_view TunnelOut = SayLater("the tunnel leads out of the level");
constexpr std::string_view NoLinkHere = SayLater("this object takes no link");
constexpr std::string_view NoParamHere = SayLater("this object takes no param");
constexpr std::string_view DoorNoKey = SayLater("the door has no key");
constexpr std::string_view HeroEscapes = SayLater("the hero can walk off the level's edge");
constexpr std::string_view NotCompiled = SayLater("the level does not compile");
}  // namespace text

// ProblemMessages hands out this table, so a text added above must be listed here too, or the
// language table's test would not see it.
constexpr std::string_view Messages[] = {
    text::NoHero,        text::SecondHero,   text::NoExit,      text::ExitLayer,   text::GateLayer,
    text::GateTooHigh,   text::GateBlocked,  text::SpringOut,   text::SpringBlocked, text::PlateNoLink,
    text::PlateNotGate,  text::TunnelNoLink, text::TunnelOut,   text::NoLinkHere,  text::NoParamHere,
    text::DoorNoKey,     text::HeroEscapes,  text::NotCompiled,
};

// A crate's params 6 to 8 release keys 1 to 3.
constexpr int CrateKeyFirst = 6, CrateKeyLast = 8, CrateKeyOffset = 5;

// Good for a single Run: the list is moved out at its end and ExitFound is not reset. The level is
// held by reference and must outlive the checker.
class TChecker {
 public:
  explicit TChecker(const TEditorLevel& level) : L(level) {}

  std::vector<TProblem> Run() {
    Heroes();
    ForEachObject([this](const TCell& c, const TLegendEntry& e) { Object(c, e); });
    if (!ExitFound) Add(std::nullopt, text::NoExit);
    Lines();
    Doors();
    if (Out.empty()) Compiles();
    return std::move(Out);
  }

 private:
  void Add(std::optional<TCell> at, std::string_view message, std::string detail = {}) {
    Out.push_back({at, std::string(message), std::move(detail)});
  }

  // The grid or trigger object on c: nullptr for an empty cell, the hero or a decoration.
  const TLegendEntry* ObjectAt(const TCell& c) const {
    // At gives Empty outside the level, so a link that points past the edge comes back as nullptr.
    const char symbol = L.At(c);
    if (IsEmptySymbol(symbol) || symbol == HeroSymbol) return nullptr;
    const TLegendEntry* e = L.EntryOf(symbol);
    return e != nullptr && !e->ModelOnly ? e : nullptr;
  }

  // A param line on the cell wins over the legend's param: a door whose character says 1 but whose
  // line says 3 needs key 3.
  int ParamOf(const TCell& c, const TLegendEntry& e) const {
    const auto it = L.Params.find(c);
    return it != L.Params.end() ? it->second : e.Param;
  }

  template <class TVisit>
  void ForEachObject(TVisit visit) const {
    for (int z = 0; z < LayerCount; ++z) {
      for (int y = 0; y < L.Height; ++y) {
        for (int x = 0; x < L.Width; ++x) {
          if (const TLegendEntry* e = ObjectAt({x, y, z})) visit(TCell{x, y, z}, *e);
        }
      }
    }
  }

  void Heroes() {
    int heroes = 0;
    for (int z = 0; z < LayerCount; ++z) {
      for (int y = 0; y < L.Height; ++y) {
        for (int x = 0; x < L.Width; ++x) {
          // The count rises only on a hero's cell, in whatever layer, and a third hero adds no
          // further problem.
          if (L.At({x, y, z}) == HeroSymbol && ++heroes == 2) Add(TCell{x, y, z}, text::SecondHero);
        }
      }
    }
    if (heroes == 0) Add(std::nullopt, text::NoHero);
  }

  void Object(const TCell& c, const TLegendEntry& e) {
    // An exit in a scenery layer does not set ExitFound, so a level with no other exit gets both
    // ExitLayer and NoExit.
    if (e.Kind == cell::Exit) {
      if (c.Z == PlayLayer) ExitFound = true;
      if (c.Z != PlayLayer) Add(c, text::ExitLayer);
    }
    if (e.Kind == cell::Gate) Gate(c);
    if (e.Kind == cell::Spring) Spring(c, ParamOf(c, e));
    if (e.Kind == cell::Plate || e.Kind == cell::Tunnel) Link(c, e.Kind);
  }

  // The height is tested before the cells, as At would call rows past the top empty. With Height
  // 12, a gate at row 9 fills rows 9 to 11 and fits; at row 10 it would need row 12.
  void Gate(const TCell& c) {
    if (c.Z != PlayLayer) return Add(c, text::GateLayer);
    if (c.Y + 2 >= L.Height) return Add(c, text::GateTooHigh);
    if (!IsEmptySymbol(L.At({c.X, c.Y + 1, c.Z})) || !IsEmptySymbol(L.At({c.X, c.Y + 2, c.Z}))) {
      Add(c, text::GateBlocked);
    }
  }

  // The height counts the spring's own cell: with Height 12, a spring at row 9 fits with param 3
  // but not with 4. Only trigger objects block the column; grid objects in it raise no problem
  // here.
  void Spring(const TCell& c, int height) {
    if (height < 1 || c.Y + height - 1 >= L.Height) return Add(c, text::SpringOut);
    for (int y = c.Y; y < c.Y + height; ++y) {
      const TLegendEntry* e = ObjectAt({c.X, y, c.Z});
      if (e != nullptr && e->Section() == TCellSection::Trigger) return Add(c, text::SpringBlocked);
    }
  }

  // A tunnel's way out only has to lie inside the level, while a plate must hit a gate. Links hold
  // no layer, so the gate is looked up in the play layer.
  void Link(const TCell& c, int kind) {
    const auto link = L.Links.find(c);
    const bool plate = kind == cell::Plate;
    if (link == L.Links.end()) return Add(c, plate ? text::PlateNoLink : text::TunnelNoLink);
    const TPoint to = link->second;
    if (!plate) {
      if (!L.Inside(to.X, to.Y)) Add(c, text::TunnelOut);
      return;
    }
    const TLegendEntry* gate = ObjectAt({to.X, to.Y, PlayLayer});
    if (gate == nullptr || gate->Kind != cell::Gate) Add(c, text::PlateNotGate);
  }

  // Param and link lines only on what takes them.
  void Lines() {
    for (const auto& [c, value] : L.Params) {
      const TLegendEntry* e = ObjectAt(c);
      if (e == nullptr || !TakesParam(e->Kind)) Add(c, text::NoParamHere);
    }
    for (const auto& [c, to] : L.Links) {
      const TLegendEntry* e = ObjectAt(c);
      if (e == nullptr || !TakesLink(e->Kind)) Add(c, text::NoLinkHere);
    }
  }

  void Doors() {
    // Two walks, since a door may come before its key in the scan. A crate with param 7 adds key 7
    // - 5 = 2, and one key serves every door with its number.
    std::set<int> keys;
    ForEachObject([&](const TCell& c, const TLegendEntry& e) {
      const int param = ParamOf(c, e);
      if (e.Kind == cell::Key) keys.insert(param);
      if (e.Kind == cell::Crate && param >= CrateKeyFirst && param <= CrateKeyLast) {
        keys.insert(param - CrateKeyOffset);
      }
    });
    ForEachObject([&](const TCell& c, const TLegendEntry& e) {
      if (e.Kind == cell::Door && keys.count(ParamOf(c, e)) == 0) Add(c, text::DoorNoKey);
    });
  }

  // What the compiler still refuses. A hero who can walk off the drawing is named at the
  // edge cell he leaves by: the cell itself lies outside the level.
  void Compiles() {
    auto compiled = CompileEditorLevel(L);
    if (std::holds_alternative<TCompiledLevel>(compiled)) return;
    std::string detail = std::get<std::string>(std::move(compiled));
    // The strict compile gave no level to search, so a second one with OpenEdges supplies it. If
    // that fails too, or the hero stays inside, the problem is reported without a cell.
    auto open = CompileLevelNotation(NotationText(L), {.OpenEdges = true});
    if (const auto* level = std::get_if<TCompiledLevel>(&open)) {
      if (const std::optional<TCellTriple> out = HeroLeavesDrawing(*level)) {
        // In a level 20 wide, a hero leaving at column 20 is named at column 19.
        const TCell edge{std::min(out->X, L.Width - 1), std::min(out->Y, L.Height - 1), out->Z};
        return Add(edge, text::HeroEscapes, std::move(detail));
      }
    }
    Add(std::nullopt, text::NotCompiled, std::move(detail));
  }

  const TEditorLevel& L;
  std::vector<TProblem> Out;
  bool ExitFound = false;
};

}  // namespace

std::vector<TProblem> CheckLevel(const TEditorLevel& level) { return TChecker(level).Run(); }

std::vector<std::string_view> ProblemMessages() { return {std::begin(Messages), std::end(Messages)}; }

}  // namespace ug::editor
