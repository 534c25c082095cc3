#include "Solver.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <unordered_set>

#include "Moves.h"
#include "StateKey.h"
#include "app/FrameDriver.h"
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

// The level in play on the manual clock, as the solver plays it: one life, so a death is
// the end of a branch and never a restart.
TMoveClock StartPlay(TGame& g, ManualClock& clock, const TSolveOptions& o) {
  InstallFrameDriver(g);
  g.Cadencer.SetEnabled(true);
  SetGameState(g, TGameState::Game);
  g.Ui.CinemaNextState = TGameState::Game;
  g.Session.Lives = 1;
  g.World.ReplaySteps.clear();
  return TMoveClock{g, clock, o.Fps, o.WaitSeconds};
}

}  // namespace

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

TSolveResult SolveLevel(TGame& g, ManualClock& clock, const TSolveOptions& o) {
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  TSolveResult r;
  r.Why = LevelFault(g);
  if (!r.Why.empty()) {
    r.Outcome = TSolveOutcome::Refused;
    return r;
  }
  TMoveClock play = StartPlay(g, clock, o);
  std::vector<TSolverMove> moves(std::begin(HeroMoves), std::end(HeroMoves));
  if (CreaturesMove(g)) moves.push_back(WaitMove);

  std::vector<TStep> steps{{}};
  std::unordered_set<std::uint64_t> seen;
  std::deque<std::pair<int, TWorldSnapshot>> frontier;
  auto finish = [&](TSolveOutcome outcome) {
    r.Outcome = outcome;
    r.States = static_cast<long>(steps.size());
    r.Seconds = elapsed();
    return r;
  };

  switch (Settle(play)) {
    case TMoveEnd::Complete: return finish(o.Accept && !o.Accept({}) ? TSolveOutcome::NoSolution : TSolveOutcome::Solved);
    case TMoveEnd::Rest: break;
    default: return finish(TSolveOutcome::NoSolution);  // dead or never still before a move
  }
  {
    TWorldSnapshot root = TakeSnapshot(g);
    seen.insert(StateKey(g, root));
    frontier.emplace_back(0, std::move(root));
  }
  double reported = -o.ProgressEvery;  // the first report comes at once
  while (!frontier.empty()) {
    const auto [from, snapshot] = std::move(frontier.front());
    frontier.pop_front();
    for (const TSolverMove& move : moves) {
      const double now = elapsed();
      if (static_cast<long>(steps.size()) >= o.MaxStates || now > o.Seconds) return finish(TSolveOutcome::GaveUp);
      if (o.Progress && now - reported >= o.ProgressEvery) {
        reported = now;
        o.Progress(static_cast<long>(steps.size()), now);
      }
      Rewind(g, clock, snapshot);
      const TMoveEnd end = PlayMove(play, move);
      if (end == TMoveEnd::Complete) {
        std::vector<TSolverMove> found = PathTo(steps, from);
        found.push_back(move);
        if (!o.Accept || o.Accept(found)) {
          r.Moves = std::move(found);
          return finish(TSolveOutcome::Solved);
        }
        ++r.PassedOver;
        continue;
      }
      if (end != TMoveEnd::Rest) continue;
      // The search keeps its own path; the recording grows with it and no rule reads it.
      g.World.ReplaySteps.clear();
      TWorldSnapshot next = TakeSnapshot(g, &snapshot);
      if (!seen.insert(StateKey(g, next)).second) continue;
      steps.push_back({from, move});
      frontier.emplace_back(static_cast<int>(steps.size()) - 1, std::move(next));
    }
  }
  return finish(TSolveOutcome::NoSolution);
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
      std::snprintf(line, sizeof line, "level %d: solved in %zu moves (%ld states, %.1f s)", level, r.Moves.size(),
                    r.States, r.Seconds);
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
