// The level solver on small levels: shortest solutions, proofs that none exists, shortcuts,
// creatures to wait for and deaths to avoid; every solution found plays back to the exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "Moves.h"
#include "Solver.h"
#include "Verifier.h"
#include "support/Scenario.h"

namespace ug {
namespace {

using test::TScenario;

// The moves recorded in a fresh game, then the recording played by the verifier at 60 and
// 30 frames a second, as the solver tool proves a solution.
bool PlaysBack(const char* level, const std::vector<TSolverMove>& moves) {
  std::vector<TReplay> steps;
  {
    TScenario s(level);
    if (!RecordSolution(*s.Game, s.Game.Clock, moves, TSolveOptions{})) return false;
    steps = s.World().ReplaySteps;
  }
  for (double fps : {60.0, 30.0}) {
    TScenario s(level);
    s.World().ReplaySteps = steps;
    TVerifyOptions o;
    o.Fps = fps;
    if (!VerifyLoadedSteps(*s.Game, s.Game.Clock, o).Passed) return false;
  }
  return true;
}

TSolveResult Solve(const char* level, long maxStates = 20000) {
  TScenario s(level);
  TSolveOptions o;
  o.MaxStates = maxStates;
  o.Accept = [level](const std::vector<TSolverMove>& moves) { return PlaysBack(level, moves); };
  return SolveLevel(*s.Game, s.Game.Clock, o);
}

void ExpectPlaysToTheExit(const char* level, const std::vector<TSolverMove>& moves) {
  EXPECT_TRUE(PlaysBack(level, moves)) << MoveWords(moves, 0.5);
}

constexpr char StoneBridge[] = R"(
layer 1:
  ........
  @.S..E..
  ###.####
  ########
)";

TEST(Solver, FindsTheShortestSolution) {
  // Turn, step, push the stone into the pit, walk over it, and up into the exit.
  const TSolveResult r = Solve(StoneBridge);
  ASSERT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_EQ(MoveWords(r.Moves, 0.5), "r r r r r r u");
  EXPECT_EQ(SolveLine(4, r).rfind("level 4: solved in 7 moves (", 0), 0u) << SolveLine(4, r);
  ExpectPlaysToTheExit(StoneBridge, r.Moves);
}

TEST(Solver, SaysQuicklyWhenThereIsNoSolution) {
  // A wall two blocks high between the hero and the exit.
  const TSolveResult r = Solve(R"(
layer 1:
  ..#..
  @.#.E
  #####
)");
  EXPECT_EQ(r.Outcome, TSolveOutcome::NoSolution);
  EXPECT_LT(r.States, 20);
  EXPECT_EQ(SolveLine(2, r).rfind("level 2: no solution (", 0), 0u);
}

TEST(Solver, FindsAShortcut) {
  // Meant as a long walk; the tunnel brings the hero next to the exit.
  constexpr char Level[] = R"(
layer 1:
  ...............
  @.T..........E.
  ###############
link 2 1 1 -> 12 1
)";
  const TSolveResult r = Solve(Level);
  ASSERT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_LT(r.Moves.size(), 15u);  // the walk: a turn, 13 steps and up
  EXPECT_EQ(std::count(r.Moves.begin(), r.Moves.end(), THeroInput::Up), 2);  // into the tunnel, into the exit
  ExpectPlaysToTheExit(Level, r.Moves);
}

TEST(Solver, WaitsForACreature) {
  // The walker paces in front of the exit: the hero drops in when it has walked away. Waits
  // are free, so the fewest moves are the walk itself (seven steps right and up), where a
  // turn that passes the time instead would count.
  constexpr char Level[] = R"(
layer 1:
  ..........
  #@.......#
  ###.######
  #.....wE.#
  ##########
)";
  const TSolveResult r = Solve(Level);
  ASSERT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_NE(std::find(r.Moves.begin(), r.Moves.end(), WaitMove), r.Moves.end()) << MoveWords(r.Moves, 0.5);
  EXPECT_EQ(CountedMoves(r.Moves), 8) << MoveWords(r.Moves, 0.5);
  ExpectPlaysToTheExit(Level, r.Moves);
}

TEST(Solver, AvoidsDeath) {
  // Straight on, the hero drops into the water; the tunnel takes him over it.
  constexpr char Level[] = R"(
layer 1:
  .........
  @.T....E.
  ####~####
  #########
link 2 2 1 -> 5 2
)";
  TScenario straight(Level);
  std::vector<TSolverMove> walk(8, THeroInput::Right);
  walk.push_back(THeroInput::Up);
  EXPECT_FALSE(RecordSolution(*straight.Game, straight.Game.Clock, walk, TSolveOptions{}));
  EXPECT_TRUE(straight.World().HeroDoomed);
  const TSolveResult r = Solve(Level);
  ASSERT_EQ(r.Outcome, TSolveOutcome::Solved);
  EXPECT_NE(std::find(r.Moves.begin(), r.Moves.end(), THeroInput::Up), r.Moves.end() - 1);  // up into the tunnel
  ExpectPlaysToTheExit(Level, r.Moves);
}

TEST(Solver, RefusesWhatItCannotSearchAndGivesUpAtItsLimit) {
  EXPECT_EQ(Solve(R"(
layer 1:
  @....
  #####
)").Why, "no exit");
  const TSolveResult r = Solve(StoneBridge, 3);
  EXPECT_EQ(r.Outcome, TSolveOutcome::GaveUp);
  EXPECT_EQ(r.States, 3);
  EXPECT_EQ(SolveLine(1, r), "level 1: gave up after 3 states (0.0 s)");
}

TEST(Solver, ReportsProgressWithoutChangingWhatItFinds) {
  const TSolveResult quiet = Solve(StoneBridge);
  std::vector<long> states;
  TScenario s(StoneBridge);
  TSolveOptions o;
  o.MaxStates = 20000;
  o.Accept = [](const std::vector<TSolverMove>& moves) { return PlaysBack(StoneBridge, moves); };
  o.ProgressEvery = 0.0;  // every move tried
  o.Progress = [&](long reached, double seconds) {
    EXPECT_GE(seconds, 0.0);
    states.push_back(reached);
  };
  const TSolveResult told = SolveLevel(*s.Game, s.Game.Clock, o);
  EXPECT_EQ(told.Moves, quiet.Moves);
  EXPECT_EQ(told.States, quiet.States);
  ASSERT_GT(states.size(), 10u);
  EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
  EXPECT_LE(states.back(), told.States);
}

// The hint: a search from where a recording of play ends. On the way to the exit it finds
// the rest of a shortest solution; after a fall into the pit, that there is none.
TEST(Solver, SearchesOnFromARecordingsEnd) {
  constexpr char Level[] = R"(
layer 1:
  .........
  ..@...E..
  #.#######
  #########
)";
  auto recorded = [&](std::vector<TSolverMove> moves) {
    TScenario s(Level);
    RecordSolution(*s.Game, s.Game.Clock, moves, TSolveOptions{});
    return s.World().ReplaySteps;
  };
  auto from = [&](const std::vector<TReplay>& steps, std::string_view tried = {}) {
    TScenario s(Level);
    TSolveOptions o;
    o.FromRecording = true;
    o.FromSteps = steps;
    o.AfterSteps = 0.7;
    o.Try = *SolverMovesOf(tried, o.WaitSeconds);
    return SolveLevel(*s.Game, s.Game.Clock, o);
  };
  const TSolveResult whole = Solve(Level);
  ASSERT_EQ(whole.Outcome, TSolveOutcome::Solved);
  const TSolveResult onward = from(recorded({THeroInput::Right, THeroInput::Right}));
  ASSERT_EQ(onward.Outcome, TSolveOutcome::Solved);
  EXPECT_EQ(CountedMoves(onward.Moves), CountedMoves(whole.Moves) - 2) << MoveWords(onward.Moves, 0.5);
  ASSERT_FALSE(onward.Moves.empty());
  EXPECT_EQ(onward.Moves.front(), THeroInput::Right);

  // A way on given to try is the answer when it reaches the exit, without a search; one
  // that does not leaves the search to find the way.
  const std::string rest = MoveWords(onward.Moves, 0.5);
  const TSolveResult tried = from(recorded({THeroInput::Right, THeroInput::Right}), rest);
  ASSERT_EQ(tried.Outcome, TSolveOutcome::Solved);
  EXPECT_EQ(tried.States, 1);
  EXPECT_EQ(MoveWords(tried.Moves, 0.5), rest);
  const TSolveResult wrong = from(recorded({THeroInput::Right, THeroInput::Right}), "l l 0.5");
  ASSERT_EQ(wrong.Outcome, TSolveOutcome::Solved);
  EXPECT_GT(wrong.States, 1);
  EXPECT_EQ(MoveWords(wrong.Moves, 0.5), rest);
  EXPECT_FALSE(SolverMovesOf("r 0.7 u", 0.5).has_value()) << "a wait the search does not make";

  const std::vector<TReplay> fallen = recorded({THeroInput::Left, THeroInput::Left});
  ASSERT_FALSE(fallen.empty());
  EXPECT_EQ(from(fallen).Outcome, TSolveOutcome::NoSolution);
}

}  // namespace
}  // namespace ug
