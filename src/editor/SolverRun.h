#pragma once
// The level solver (ugrak-solve, shipped beside the game) run on the level being edited
// while the editor keeps drawing its frames: how far it got and what it found.
#include <memory>
#include <string>
#include <vector>

namespace ug {
class TChildProcess;
}

namespace ug::editor {

enum class TSolverOutcome { Running, Solved, NoSolution, GaveUp, Failed };

// Where the search gives up.
struct TSolverLimits {
  long MaxStates = 400000;
  double Seconds = 120.0;
};

// Where the search starts: the level's start, or where a recording of play in the level
// ends (a replay text), Wait seconds after its last step. From a recording the solver
// writes no solution: it tells the moves on (Next).
struct TSolverFrom {
  std::string Recording;
  double Wait = 0.0;
  std::string Try;  // a move list the solver plays first (ugrak-solve --try)
};

struct TSolverResult {
  TSolverOutcome Outcome = TSolverOutcome::Running;
  int Moves = 0;         // of the solution found, waits not counted
  std::string Solution;  // its replay text, as a pack's solution entry holds it
  std::string Way;       // the moves found as a move list ("0.5 r r u"), on from a recording
  std::string Why;       // for Failed: the solver's words, or why it did not run
};

// The solver beside the running program.
std::string SolverProgram();

// Removes the folders solver runs left under tempFolder when the game was killed; returns
// their names. Only for the game's own temporary folder, while no run is under way.
std::vector<std::string> RemoveStaleSolverFolders(const std::string& tempFolder);

class TSolverRun {
 public:
  // Writes levelText (a level file) into a fresh folder under tempFolder and starts program
  // on it; a solver that cannot start is Done at once with the reason.
  TSolverRun(const std::string& levelText, const std::string& tempFolder, const TSolverLimits& limits = {},
             const std::string& program = SolverProgram(), const TSolverFrom& from = {});
  // Stops a solver still running and removes its folder.
  ~TSolverRun();
  TSolverRun(const TSolverRun&) = delete;
  TSolverRun& operator=(const TSolverRun&) = delete;

  // Reads what the solver said since the last call, without waiting; once a frame.
  void Poll();
  bool Done() const { return Found.Outcome != TSolverOutcome::Running; }
  // How far the search is towards its limits, 0..1: the larger of the states' and the
  // seconds' share; 1 once done.
  double Progress() const;
  const TSolverResult& Result() const { return Found; }

 private:
  void ReadLine(const std::string& line);
  void Finish();

  TSolverLimits Limits;
  bool FromRecording = false;
  std::string Folder;  // the level and the solution the solver writes; empty when not made
  std::unique_ptr<TChildProcess> Child;
  std::string Partial;  // a line not ended yet
  std::string Said;     // what the solver said other than progress, for a failure
  double Share = 0.0;
  TSolverResult Found;
  TSolverOutcome Reported = TSolverOutcome::Running;  // by the solver's line for the level
};

}  // namespace ug::editor
