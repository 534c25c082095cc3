/*
 * Proves a solution by recording its moves in one fresh game and verifying the recorded steps in
 * another for each frame rate, stopping at the first failure with its reason.
 */
#include "Proof.h"

#include "Solver.h"
#include "Verifier.h"
#include "Workspace.h"
#include "replay/ReplayFiles.h"
#include "world/Game.h"

namespace ug {

std::string ProveSolution(const std::filesystem::path& work, const TLevelLoad& load,
                          const std::vector<TSolverMove>& moves, const TSolveOptions& o, std::string* replay) {
  std::string why;
  std::vector<TReplay> steps;
  {
    THeadless h(work);
    if (!load(h, &why)) return why;
    if (!RecordSolution(h.Game, h.Clock, moves, o)) return "the moves do not solve the level when played again";
    steps = h.Game.World.ReplaySteps;
    // Filled before the playbacks run, so it can hold text even when a reason is returned.
    if (replay != nullptr) *replay = ReplayText(h.Game);
  }
  for (double fps : {60.0, 30.0}) {
    THeadless h(work);
    if (!load(h, &why)) return why;
    h.Game.World.ReplaySteps = steps;
    TVerifyOptions v;
    v.Fps = fps;
    const TVerifyResult r = VerifyLoadedSteps(h.Game, h.Clock, v);
    if (!r.Passed) return "the recording fails at " + std::to_string(static_cast<int>(fps)) + " fps: " + r.Reason;
  }
  return "";
}

}  // namespace ug
