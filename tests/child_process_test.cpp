// Programs run beside the game: their output read as it comes, no shell between, no child
// left behind; and the level solver run that way on an edited level.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <variant>

#include <sys/wait.h>

#include "Verifier.h"
#include "editor/SolverRun.h"
#include "notation/LevelNotation.h"
#include "platform/ChildProcess.h"
#include "replay/ReplayFiles.h"
#include "support/Scenario.h"

namespace ug {
namespace {

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

std::string RunToEnd(TChildProcess& child) {
  std::string out;
  while (child.Running()) {
    child.Poll();
    out += child.TakeOutput();
    Nap();
  }
  return out;
}

TEST(ChildProcess, ReadsOutputAndErrorsAndTheExitCode) {
  TChildProcess shell("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
  ASSERT_TRUE(shell.Started()) << shell.Error();
  EXPECT_EQ(RunToEnd(shell), "out\nerr\n");
  EXPECT_EQ(shell.ExitCode(), 3);
  EXPECT_EQ(shell.Signal(), 0);

  // Arguments reach the program as they are: nothing reads them as shell words.
  TChildProcess echo("/bin/echo", {"a  b", "$HOME;", "*", "`id`"});
  ASSERT_TRUE(echo.Started());
  EXPECT_EQ(RunToEnd(echo), "a  b $HOME; * `id`\n");
  EXPECT_EQ(echo.ExitCode(), 0);
}

TEST(ChildProcess, AProgramThatDoesNotExistIsAClearFailure) {
  TChildProcess missing("/no/such/program", {"x"});
  EXPECT_FALSE(missing.Started());
  EXPECT_FALSE(missing.Running());
  EXPECT_NE(missing.Error().find("cannot start /no/such/program"), std::string::npos) << missing.Error();
  missing.Poll();  // harmless
  EXPECT_EQ(missing.TakeOutput(), "");
}

TEST(ChildProcess, GoingAwayKillsAndReapsAChildStillRunning) {
  pid_t pid = -1;
  {
    TChildProcess sleeper("/bin/sleep", {"100"});
    ASSERT_TRUE(sleeper.Started()) << sleeper.Error();
    pid = sleeper.ProcessId();
    sleeper.Poll();
    EXPECT_TRUE(sleeper.Running());
  }
  // Neither running nor a zombie waiting to be reaped.
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

constexpr char ToTheExit[] = R"(
layer 1:
  .......
  @...E..
  #######
)";

// Compiled as the scenarios compile it, so a scenario plays the same level.
std::string LevelFile(const char* notation) {
  auto compiled = CompileLevelNotation(notation, {.OpenEdges = true});
  if (auto* error = std::get_if<TNotationError>(&compiled)) ADD_FAILURE() << Describe(*error);
  return std::holds_alternative<TCompiledLevel>(compiled) ? std::get<TCompiledLevel>(compiled).Text : "";
}

// Polls as the frame loop would until the solver is done; the progress only grows.
editor::TSolverResult Await(editor::TSolverRun& run) {
  double last = 0.0;
  while (!run.Done()) {
    run.Poll();
    EXPECT_GE(run.Progress(), last);
    EXPECT_LE(run.Progress(), 1.0);
    last = run.Progress();
    Nap();
  }
  EXPECT_EQ(run.Progress(), 1.0);
  return run.Result();
}

TEST(SolverRun, TheSolverFindsASolutionThatPlaysToTheExit) {
  test::TTestGame folder;
  editor::TSolverRun run(LevelFile(ToTheExit), (folder.Folder / "temp").string(), {20000, 60.0},
                         UG_GAME_DIR "/ugrak-solve");
  const editor::TSolverResult r = Await(run);
  ASSERT_EQ(r.Outcome, editor::TSolverOutcome::Solved) << r.Why;
  EXPECT_EQ(r.Moves, 6);  // turn, four steps, up into the exit

  test::TScenario play(ToTheExit);
  const TReplayRead read = ReadReplayText(r.Solution);
  ASSERT_EQ(read.Fault, TReplayFault::None) << r.Solution;
  play.World().ReplaySteps = read.Steps;
  const TVerifyResult v = VerifyLoadedSteps(*play.Game, play.Game.Clock, TVerifyOptions{});
  EXPECT_TRUE(v.Passed) << v.Reason;

  // The solver says how far it is from the start of the search.
  folder.WriteFile("level.vkl", LevelFile(ToTheExit));
  TChildProcess solver(UG_GAME_DIR "/ugrak-solve", {"--progress", "--level", (folder.Folder / "level.vkl").string()});
  const std::string said = RunToEnd(solver);
  EXPECT_EQ(said.rfind("progress 1 0.", 0), 0u) << said;
  EXPECT_NE(said.find("level 1: solved in 6 moves"), std::string::npos) << said;
}

// A stand-in solver that says how far it got and then searches on.
TEST(SolverRun, ProgressIsTheLargerShareOfEitherLimit) {
  test::TTestGame folder;
  folder.WriteFile("solver.sh", "#!/bin/sh\necho 'progress 5000 30.00'\nexec sleep 100\n");
  const std::string solver = (folder.Folder / "solver.sh").string();
  std::filesystem::permissions(solver, std::filesystem::perms::owner_all);
  for (const auto& [limits, share] : {std::pair{editor::TSolverLimits{20000, 60.0}, 0.5},
                                      std::pair{editor::TSolverLimits{10000, 600.0}, 0.5},
                                      std::pair{editor::TSolverLimits{8000, 40.0}, 0.75}}) {
    editor::TSolverRun run(LevelFile(ToTheExit), (folder.Folder / "temp").string(), limits, solver);
    while (run.Progress() == 0.0) {
      run.Poll();
      Nap();
    }
    EXPECT_DOUBLE_EQ(run.Progress(), share);
    EXPECT_FALSE(run.Done());
  }
}

TEST(SolverRun, UnsolvableLevelsAndMissingSolversAreTold) {
  test::TTestGame folder;
  const std::string temp = (folder.Folder / "temp").string();
  {
    editor::TSolverRun run(LevelFile("layer 1:\n  ..#..\n  @.#.E\n  #####\n"), temp, {20000, 60.0},
                           UG_GAME_DIR "/ugrak-solve");
    EXPECT_EQ(Await(run).Outcome, editor::TSolverOutcome::NoSolution);
  }
  {
    // Without an exit the solver refuses the level and says why.
    editor::TSolverRun run(LevelFile("layer 1:\n  @....\n  #####\n"), temp, {20000, 60.0}, UG_GAME_DIR "/ugrak-solve");
    const editor::TSolverResult r = Await(run);
    EXPECT_EQ(r.Outcome, editor::TSolverOutcome::Failed);
    EXPECT_EQ(r.Why, "no exit");
  }
  {
    editor::TSolverRun run(LevelFile(ToTheExit), temp, {}, "/no/such/ugrak-solve");
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(run.Result().Outcome, editor::TSolverOutcome::Failed);
    EXPECT_NE(run.Result().Why.find("cannot start"), std::string::npos);
  }
  // Each run's folder went with it.
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

}  // namespace
}  // namespace ug
