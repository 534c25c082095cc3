#include "LevelChecks.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "Solver.h"
#include "StateKey.h"
#include "Workspace.h"
#include "rules/Snapshot.h"
#include "world/Game.h"
#include "world/Grid.h"

namespace forge {
namespace {

using ug::THeadless;
using ug::THeroInput;
using ug::TMoveClock;
using ug::TMoveEnd;

// What a cache entry starts with; a change to a check's rules changes it.
constexpr char CacheMagic[] = "ugrak checks 7";
constexpr double Fps = 60.0;

bool Complete(const ug::TGame& g) { return g.Ui.CinemaNextState == ug::TGameState::Complete; }
bool Dead(const ug::TGame& g) { return g.World.HeroAction == ug::maDead || g.World.HeroDoomed; }

// Whether the hero stands in an open exit, where a player holding a key presses Up.
bool AtOpenExit(const ug::TWorld& w) {
  if (w.HeroX < 0 || w.HeroX > w.MapMaxX || w.HeroY < 0 || w.HeroY > w.MapMaxY || w.HeroZ < 0 ||
      w.HeroZ >= ug::MapLayers) {
    return false;
  }
  const ug::TMapCell& c = w.TriggerMap(w.HeroX, w.HeroY, w.HeroZ);
  return c.Kind == ug::cell::Exit && c.Param == ug::cell::ExitOpen;
}

// A fresh game with the level loaded and in play as the solver plays it.
struct TPlay {
  TPlay(const std::filesystem::path& work, const ug::TLevelLoad& load, double moveSeconds = 0) : H(work) {
    std::string why;
    if (!load(H, &why)) throw std::runtime_error(why);
    Options.Fps = Fps;
    Options.MoveSeconds = moveSeconds;
    Clock.emplace(ug::StartPlay(H.Game, H.Clock, Options));
  }
  THeadless H;
  ug::TSolveOptions Options;
  std::optional<TMoveClock> Clock;
};

// Seconds into standing still from the start when the hero died, or -1.
double IdleDeath(const std::filesystem::path& work, const ug::TLevelLoad& load) {
  TPlay p(work, load);
  const int frames = static_cast<int>(IdleSeconds * Fps);
  for (int i = 1; i <= frames; ++i) {
    p.Clock->Frame();
    if (Dead(p.H.Game)) return i / Fps;
    if (Complete(p.H.Game)) break;
  }
  return -1;
}

// Whether holding input from the start wins: a player who holds one key, and with upAtExit
// presses Up instead whenever the hero stands in an open exit.
bool HeldWins(const std::filesystem::path& work, const ug::TLevelLoad& load, THeroInput input, bool upAtExit) {
  TPlay p(work, load);
  const ug::TGame& g = p.H.Game;
  const int frames = static_cast<int>(HoldSeconds * Fps);
  // Without creatures nothing changes once the hero rests against what stops him.
  const int stuck = static_cast<int>(Fps);
  int still = 0;
  for (int i = 0; i < frames && still < stuck; ++i) {
    const int x = g.World.HeroX, y = g.World.HeroY;
    p.Clock->FrameWithInput(upAtExit && AtOpenExit(g.World) ? THeroInput::Up : input);
    if (Complete(g)) return true;
    if (Dead(g)) return false;
    const bool rests = !ug::CreaturesMove(g) && ug::AtRest(g) && g.World.HeroX == x && g.World.HeroY == y;
    still = rests ? still + 1 : 0;
  }
  return false;
}

std::string HeldWin(const std::filesystem::path& work, const ug::TLevelLoad& load) {
  for (bool upAtExit : {false, true}) {
    for (THeroInput input : {THeroInput::Left, THeroInput::Right, THeroInput::Up, THeroInput::Down}) {
      if (upAtExit && input == THeroInput::Up) continue;
      if (HeldWins(work, load, input, upAtExit)) {
        return std::string(ug::ReplayLetter(input)) + (upAtExit ? " then u at the exit" : "");
      }
    }
  }
  return "";
}

// The solver's moves as a move list's, each wait the solver's own.
std::vector<ug::TMove> SolverRoute(const std::vector<ug::TSolverMove>& moves) {
  std::vector<ug::TMove> route;
  const double wait = ug::TSolveOptions{}.WaitSeconds;
  for (const ug::TSolverMove& m : moves) route.push_back({"", m, m ? 0 : wait});
  return route;
}

// The route played at a player's steady pace, every input taking PaceSeconds at least: each
// given at the first frame that takes it once all is at rest, each wait as long as the route
// says. Hunger left at the exit, or none when the hero never gets there.
std::optional<int> PacedHunger(const std::filesystem::path& work, const ug::TLevelLoad& load,
                               const std::vector<ug::TMove>& route, double pace = PaceSeconds) {
  TPlay p(work, load, pace);
  TMoveClock& c = *p.Clock;
  if (ug::Settle(c) != TMoveEnd::Rest) return std::nullopt;
  const int limit = static_cast<int>(c.MoveLimit * Fps);
  for (const ug::TMove& move : route) {
    c.WaitSeconds = move.Wait;
    TMoveEnd end = ug::PlayMove(c, move.Input);
    for (int tries = 0; end == TMoveEnd::Refused && tries < limit; ++tries) end = ug::PlayMove(c, move.Input);
    if (end == TMoveEnd::Complete) return static_cast<int>(std::ceil(p.H.Game.World.Hunger));
    if (end != TMoveEnd::Rest) return std::nullopt;
  }
  return std::nullopt;
}

// A search of the level with the solver, bounded by states alone, the same on every machine;
// from the end of the recording steps where there are any.
ug::TSolveResult Search(const TCheckSearch& s, const ug::TLevelLoad& load, long maxStates, double moveSeconds,
                        const std::vector<ug::TReplay>& steps = {}) {
  THeadless h(s.Work);
  std::string why;
  if (!load(h, &why)) throw std::runtime_error(why);
  ug::TSolveOptions o;
  o.Fps = Fps;
  o.MaxStates = maxStates;
  o.Seconds = 1e9;
  o.MoveSeconds = moveSeconds;
  o.FromRecording = !steps.empty();
  o.FromSteps = steps;
  return ug::SolveLevel(h.Game, h.Clock, o);
}

// Where the solver's timing does not hold at the pace (a creature comes by sooner than the
// slower player), the shortest solution searched again with every move at the pace.
std::optional<std::vector<ug::TMove>> PacedRoute(const TCheckSearch& s, const ug::TLevelLoad& load) {
  const ug::TSolveResult r = Search(s, load, s.PacedStates, PaceSeconds);
  if (r.Outcome != ug::TSolveOutcome::Solved) return std::nullopt;
  return SolverRoute(r.Moves);
}

constexpr THeroInput Inputs[] = {THeroInput::Left, THeroInput::Right, THeroInput::Up, THeroInput::Down,
                                 THeroInput::Strike};

// Where the inputs from the start bring the level at rest: its state key, its recording and
// whether the hero is still in his start cell; none when one is refused or play ends.
struct TReached {
  std::uint64_t Key = 0;
  std::vector<ug::TReplay> Steps;
  bool InStartCell = false;
};

std::optional<TReached> Reach(const TCheckSearch& s, const ug::TLevelLoad& load, std::vector<THeroInput> inputs,
                              std::uint64_t* startKey) {
  TPlay p(s.Work, load);
  const ug::TWorld& w = p.H.Game.World;
  if (ug::Settle(*p.Clock) != TMoveEnd::Rest) return std::nullopt;
  if (startKey != nullptr) *startKey = ug::StateKey(p.H.Game, ug::TakeSnapshot(p.H.Game));
  const int x = w.HeroX, y = w.HeroY;
  for (THeroInput input : inputs) {
    if (ug::PlayMove(*p.Clock, input) != TMoveEnd::Rest) return std::nullopt;
  }
  return TReached{ug::StateKey(p.H.Game, ug::TakeSnapshot(p.H.Game)), w.ReplaySteps, w.HeroX == x && w.HeroY == y};
}

// The player's first moves, each searched on from its end: dead when the solver proves the
// level can no longer be won. A hero facing the camera at the start only turns at the
// first left or right, so those turns are no choice: the moves after them count instead.
void SearchFirstMoves(const TCheckSearch& s, const ug::TLevelLoad& load, TLevelChecks& c) {
  c.Searched = true;
  std::uint64_t start = 0;
  if (!Reach(s, load, {}, &start)) return;
  std::unordered_set<std::uint64_t> seen{start};
  std::vector<std::vector<THeroInput>> turns, moves;
  for (THeroInput input : Inputs) {
    const auto r = Reach(s, load, {input}, nullptr);
    if (!r || !seen.insert(r->Key).second) continue;
    const bool turn = r->InStartCell && (input == THeroInput::Left || input == THeroInput::Right);
    (turn ? turns : moves).push_back({input});
  }
  for (const auto& turn : turns) {
    for (THeroInput input : Inputs) moves.push_back({turn[0], input});
  }
  for (const auto& inputs : moves) {
    const auto r = Reach(s, load, inputs, nullptr);
    if (!r || (inputs.size() > 1 && !seen.insert(r->Key).second)) continue;  // refused, a death, the exit, a turn back
    ++c.FirstMoves;
    const ug::TSolveOutcome outcome = Search(s, load, s.FirstMoveStates, 0, r->Steps).Outcome;
    if (outcome == ug::TSolveOutcome::NoSolution) ++c.DeadFirstMoves;
    if (outcome == ug::TSolveOutcome::GaveUp || outcome == ug::TSolveOutcome::Refused) ++c.OpenFirstMoves;
  }
}

std::string RouteText(const std::vector<ug::TMove>& route) {
  std::string words;
  for (const ug::TMove& m : route) {
    char wait[32];
    std::snprintf(wait, sizeof wait, "%g", m.Wait);
    words += (m.Input ? std::string(ug::ReplayLetter(*m.Input)) : std::string(wait)) + " ";
  }
  return words;
}

std::string EntryHead(const TCheckSearch& s, const std::string& levelText, const std::vector<ug::TMove>& route) {
  return std::string(CacheMagic) + "\nfirst moves " + (s.Depth ? std::to_string(s.FirstMoveStates) : "none") +
         "\npaced " + std::to_string(s.PacedStates) + "\ndata " + s.DataDigest + "\nroute " + RouteText(route) + "\n" +
         levelText + "\n";
}

std::string ResultText(const TLevelChecks& c) {
  char text[256];
  std::snprintf(text, sizeof text,
                "idle %.3f\nheld %s\npaced %d pace %d hunger %d\nfirst %d dead %d open %d searched %d\n", c.IdleDeath,
                c.Held.empty() ? "-" : c.Held.c_str(), c.PacedExit ? 1 : 0, static_cast<int>(c.Pace), c.HungerLeft,
                c.FirstMoves, c.DeadFirstMoves, c.OpenFirstMoves, c.Searched ? 1 : 0);
  return text;
}

std::optional<TLevelChecks> ReadResult(const std::string& text) {
  TLevelChecks c;
  char held[128] = {};
  int paced = 0, pace = 0, searched = 0;
  const size_t heldAt = text.find("\nheld ");
  const size_t pacedAt = text.find("\npaced ");
  if (std::sscanf(text.c_str(), "idle %lf", &c.IdleDeath) != 1 || heldAt == std::string::npos ||
      pacedAt == std::string::npos || pacedAt < heldAt + 6 || pacedAt - heldAt - 6 >= sizeof held) {
    return std::nullopt;
  }
  text.copy(held, pacedAt - heldAt - 6, heldAt + 6);
  c.Held = std::string(held) == "-" ? "" : held;
  if (std::sscanf(text.c_str() + pacedAt, "\npaced %d pace %d hunger %d\nfirst %d dead %d open %d searched %d", &paced,
                  &pace, &c.HungerLeft, &c.FirstMoves, &c.DeadFirstMoves, &c.OpenFirstMoves, &searched) != 7) {
    return std::nullopt;
  }
  c.PacedExit = paced != 0;
  if (pace < 0 || pace > static_cast<int>(TPace::Haste)) return std::nullopt;
  c.Pace = static_cast<TPace>(pace);
  c.Searched = searched != 0;
  return c;
}

// The route the pace plays: the solver's shortest solution where it settled the level, else
// the level's own move list.
std::vector<ug::TMove> RouteOf(const TLevelPar& par, const std::string& moveList) {
  return par.Par ? SolverRoute(par.Moves) : ug::ParseMoveList(moveList).Moves;
}

}  // namespace

TLevelChecks CheckLevel(const TCheckSearch& search, const ug::TLevelLoad& load, const std::string& levelText,
                        const TLevelPar& par, const std::string& moveList) {
  const std::vector<ug::TMove> route = RouteOf(par, moveList);
  const std::string head = EntryHead(search, levelText, route);
  if (auto kept = CachedResult(search.CacheDir, ".checks", head)) {
    if (auto checks = ReadResult(*kept)) return *checks;
  }
  TLevelChecks c;
  c.IdleDeath = IdleDeath(search.Work, load);
  c.Held = HeldWin(search.Work, load);
  std::optional<int> hunger = PacedHunger(search.Work, load, route);
  if (!hunger && par.Par) {
    if (const auto paced = PacedRoute(search, load)) {
      c.Pace = TPace::Searched;
      hunger = PacedHunger(search.Work, load, *paced);
    }
  }
  if (!hunger) {
    // No way through holds at the pace (planks that fall away behind a slow hero): the
    // level asks for haste, and the route's own timing stands for the player's.
    c.Pace = TPace::Haste;
    hunger = PacedHunger(search.Work, load, route, 0);
  }
  c.PacedExit = hunger.has_value();
  c.HungerLeft = hunger.value_or(0);
  if (search.Depth) SearchFirstMoves(search, load, c);
  KeepResult(search.CacheDir, ".checks", head, ResultText(c));
  return c;
}

std::string CheckFailure(const TLevelChecks& c, bool tutorial) {
  char why[160];
  if (c.IdleDeath >= 0) {
    std::snprintf(why, sizeof why, "standing still at the start, the hero dies after %.1f s", c.IdleDeath);
    return why;
  }
  if (!tutorial && !c.Held.empty()) return "holding " + c.Held + " wins the level";
  if (!c.PacedExit) return "its route does not reach the exit, even at its own speed";
  if (c.HungerLeft <= 0) {
    std::snprintf(why, sizeof why, "the shortest solution at a move every %.1f s reaches the exit hungry", PaceSeconds);
    return c.Pace == TPace::Haste ? "the shortest solution at its own speed reaches the exit hungry" : why;
  }
  return "";
}

std::string NotesLine(int number, const TLevelPar& par, const TLevelChecks& c) {
  std::string line = "level " + std::to_string(number) + ": ";
  line += par.Par ? "shortest " + std::to_string(*par.Par) : std::string("not settled");
  line += ", " + std::to_string(par.States) + " states";
  if (c.Searched) {
    line += ", " + std::to_string(c.DeadFirstMoves) + " of " + std::to_string(c.FirstMoves) + " first moves dead";
    if (c.OpenFirstMoves > 0) line += " (" + std::to_string(c.OpenFirstMoves) + " open)";
  }
  const char* pace[] = {"", " (searched at the pace)", " (at the route's own speed)"};
  line += std::string(", hunger left") + pace[static_cast<int>(c.Pace)] + " " + std::to_string(c.HungerLeft) + " of " +
          std::to_string(static_cast<int>(ug::FullHunger));
  return line;
}

}  // namespace forge
