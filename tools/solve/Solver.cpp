#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <unordered_set>

#include "Moves.h"
#include "StateKey.h"
#include "app/FrameDriver.h"
#include "replay/Replay.h"
#include "platform/Clock.h"
#include "world/Game.h"
#include "rules/Snapshot.h"

namespace ug {
namespace {

// The moves in the order they are tried: a shortest solution prefers walking to waiting.
constexpr TSolverMove HeroMoves[] = {THeroInput::Left, THeroInput::Right, THeroInput::Up, THeroInput::Down,
                                     THeroInput::Strike};

struct TStep {
  int Parent = -1;
  TSolverMove Move = WaitMove;
};

std::vector<TSolverMove> PathTo(const std::vector<TStep>& steps, int last) {
  std::vector<TSolverMove> moves;
  for (int i = last; steps[static_cast<size_t>(i)].Parent >= 0; i = steps[static_cast<size_t>(i)].Parent) {
    moves.insert(moves.begin(), steps[static_cast<size_t>(i)].Move);
  }
  return moves;
}

// The game back at the snapshot, its clock too, so frame times repeat to the last bit.
void Rewind(TGame& g, ManualClock& clock, const TWorldSnapshot& s) {
  RestoreSnapshot(g, s);
  clock.Time = s.ClockReading;
  g.Cadencer.ResumeFrom(s.ClockReading);
}

}  // namespace

TMoveClock StartPlay(TGame& g, ManualClock& clock, const TSolveOptions& o) {
  InstallFrameDriver(g);
  g.Cadencer.SetEnabled(true);
  SetGameState(g, TGameState::Game);
  g.Ui.CinemaNextState = TGameState::Game;
  g.Session.Lives = 1;
  g.World.ReplaySteps.clear();
  TMoveClock play{g, clock, o.Fps, o.WaitSeconds};
  play.MoveSeconds = o.MoveSeconds;
  return play;
}

// The map limits are inclusive but MapLayers is not, and an exit in either grid is enough. An
// empty result means the level can be searched.
std::string LevelFault(const TGame& g) {
  const TWorld& w = g.World;
  if (w.HeroStartX < 0 || w.HeroStartX > w.MapMaxX || w.HeroStartY < 0 || w.HeroStartY > w.MapMaxY ||
      w.HeroStartZ < 0 || w.HeroStartZ >= MapLayers) {
    return "the hero starts outside the level";
  }
  for (int z = 0; z < MapLayers; ++z) {
    for (int y = 0; y <= w.MapMaxY; ++y) {
      for (int x = 0; x <= w.MapMaxX; ++x) {
        if (w.TriggerMap(x, y, z).Kind == cell::Exit || w.LevelMap(x, y, z).Kind == cell::Exit) return "";
      }
    }
  }
  return "no exit";
}

namespace {

// The recording played back on the level from its start, then the wait after it, with the
// game back in play at the end; false when play ends first (a death, the exit) or the
// playback never hands back.
bool PlayToTheEnd(TGame& g, TMoveClock& play, const TSolveOptions& o) {
  const int limit = static_cast<int>(o.Fps * 3600);
  int frame = 0;
  g.Session.Lives = 2;  // the playback's own restart takes one
  if (o.FromSteps.empty()) {
    if (Settle(play) == TMoveEnd::NoRest) return false;  // no step yet: the level's start
  } else {
    g.World.ReplaySteps = o.FromSteps;
    StartPlayback(g);
  }
  while (frame < limit && g.Ui.GameState != TGameState::Game) {
    play.Frame();
    ++frame;
  }
  for (int i = 0; frame < limit && i < static_cast<int>(o.AfterSteps * o.Fps + 0.5); ++i) play.Frame();
  g.Session.Lives = 1;
  return frame < limit && g.World.HeroAction != maDead && !g.World.HeroDoomed &&
         g.Ui.CinemaNextState != TGameState::Complete;
}

using TFrontier = std::deque<std::pair<int, TWorldSnapshot>>;

// One search: the states reached (each its parent and move), their keys, and the result.
class TSearch {
 public:
  TSearch(TGame& g, ManualClock& clock, const TSolveOptions& o, TMoveClock play)
      : G(g), Clock(clock), O(o), Play(play), Start(std::chrono::steady_clock::now()) {}

  TSolveResult Finish(TSolveOutcome outcome) {
    R.Outcome = outcome;
    R.States = static_cast<long>(Steps.size());
    R.Seconds = Elapsed();
    return R;
  }
  TMoveClock& Clocked() { return Play; }
  void AddRoot() {
    TWorldSnapshot root = TakeSnapshot(G);
    Seen.insert(StateKey(G, root));
    Layer.emplace_back(0, std::move(root));
  }
  // Waits are free: the states of one move count are closed under waiting before any of
  // them takes a move, so a state reached by waiting keeps the count it was reached at.
  std::optional<TSolveOutcome> Run(bool waits) {
    while (!Layer.empty()) {
      if (waits) {
        // The layer's closure under waiting, kept beside it in the order it was reached.
        for (size_t i = 0; i < Layer.size(); ++i) {
          if (auto end = TryMove(Layer[i].first, Layer[i].second, WaitMove, Layer)) return end;
        }
      }
      while (!Layer.empty()) {
        const auto [from, snapshot] = std::move(Layer.front());
        Layer.pop_front();
        for (const TSolverMove& move : HeroMoves) {
          if (auto end = TryMove(from, snapshot, move, Next)) return end;
        }
      }
      std::swap(Layer, Next);
    }
    return std::nullopt;
  }

 private:
  double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count(); }
  // Plays one move from a state, keeping a new state in into; an outcome ends the search.
  std::optional<TSolveOutcome> TryMove(int from, const TWorldSnapshot& snapshot, const TSolverMove& move,
                                       TFrontier& into) {
    const double now = Elapsed();
    if (static_cast<long>(Steps.size()) >= O.MaxStates || now > O.Seconds) return TSolveOutcome::GaveUp;
    if (O.Progress && now - Reported >= O.ProgressEvery) {
      Reported = now;
      O.Progress(static_cast<long>(Steps.size()), now);
    }
    Rewind(G, Clock, snapshot);
    const TMoveEnd end = PlayMove(Play, move);
    if (end == TMoveEnd::Complete) {
      std::vector<TSolverMove> found = PathTo(Steps, from);
      found.push_back(move);
      if (!O.Accept || O.Accept(found)) {
        R.Moves = std::move(found);
        return TSolveOutcome::Solved;
      }
      ++R.PassedOver;
      return std::nullopt;
    }
    if (end != TMoveEnd::Rest) return std::nullopt;
    // The search keeps its own path; the recording grows with it and no rule reads it.
    G.World.ReplaySteps.clear();
    TWorldSnapshot next = TakeSnapshot(G, &snapshot);
    if (!Seen.insert(StateKey(G, next)).second) return std::nullopt;
    Steps.push_back({from, move});
    into.emplace_back(static_cast<int>(Steps.size()) - 1, std::move(next));
    return std::nullopt;
  }

  TGame& G;
  ManualClock& Clock;
  const TSolveOptions& O;
  TMoveClock Play;
  std::chrono::steady_clock::time_point Start;
  double Reported = -1e9;  // the first report comes at once
  TSolveResult R;
  std::vector<TStep> Steps{{}};
  std::unordered_set<std::uint64_t> Seen;
  TFrontier Layer, Next;
};

}  // namespace

TSolveResult SolveLevel(TGame& g, ManualClock& clock, const TSolveOptions& o) {
  TSolveResult refused;
  refused.Why = LevelFault(g);
  if (!refused.Why.empty()) {
    refused.Outcome = TSolveOutcome::Refused;
    return refused;
  }
  TMoveClock play = StartPlay(g, clock, o);
  if (o.FromRecording && !PlayToTheEnd(g, play, o)) {
    refused.Outcome = TSolveOutcome::Refused;
    refused.Why = "the recording does not play to its end";
    return refused;
  }
  g.World.ReplaySteps.clear();
  TSearch search(g, clock, o, play);
  switch (Settle(search.Clocked())) {
    case TMoveEnd::Complete:
      return search.Finish(o.Accept && !o.Accept({}) ? TSolveOutcome::NoSolution : TSolveOutcome::Solved);
    case TMoveEnd::Rest:
      break;
    default:
      return search.Finish(TSolveOutcome::NoSolution);  // dead or never still before a move
  }
  if (!o.Try.empty()) {
    const TWorldSnapshot start = TakeSnapshot(g);
    TMoveEnd end = TMoveEnd::Rest;
    for (size_t i = 0; i < o.Try.size() && end == TMoveEnd::Rest; ++i) end = PlayMove(search.Clocked(), o.Try[i]);
    if (end == TMoveEnd::Complete) {
      TSolveResult tried;
      tried.Outcome = TSolveOutcome::Solved;
      tried.Moves = o.Try;
      tried.States = 1;
      return tried;
    }
    Rewind(g, clock, start);
  }
  search.AddRoot();
  return search.Finish(search.Run(CreaturesMove(g)).value_or(TSolveOutcome::NoSolution));
}

int CountedMoves(const std::vector<TSolverMove>& moves) {
  return static_cast<int>(
      std::count_if(moves.begin(), moves.end(), [](const TSolverMove& m) { return m.has_value(); }));
}

bool RecordSolution(TGame& g, ManualClock& clock, const std::vector<TSolverMove>& moves, const TSolveOptions& o) {
  TMoveClock play = StartPlay(g, clock, o);
  TMoveEnd end = Settle(play);
  for (const TSolverMove& move : moves) {
    if (end != TMoveEnd::Rest) return false;
    end = PlayMove(play, move);
  }
  return end == TMoveEnd::Complete;
}

std::string SolveLine(int level, const TSolveResult& r) {
  char line[256];
  switch (r.Outcome) {
    case TSolveOutcome::Solved:
      std::snprintf(line, sizeof line, "level %d: solved in %d moves (%d waits, %ld states, %.1f s)", level,
                    CountedMoves(r.Moves), static_cast<int>(r.Moves.size()) - CountedMoves(r.Moves), r.States,
                    r.Seconds);
      if (r.PassedOver > 0) {
        return line + std::string(", ") + std::to_string(r.PassedOver) + " found before it did not play back";
      }
      break;
    case TSolveOutcome::NoSolution:
      std::snprintf(line, sizeof line, "level %d: no solution (%ld states, %.1f s)", level, r.States, r.Seconds);
      break;
    case TSolveOutcome::GaveUp:
      std::snprintf(line, sizeof line, "level %d: gave up after %ld states (%.1f s)", level, r.States, r.Seconds);
      break;
    case TSolveOutcome::Refused:
      std::snprintf(line, sizeof line, "level %d: refused: %s", level, r.Why.c_str());
      break;
  }
  return line;
}

}  // namespace ug
