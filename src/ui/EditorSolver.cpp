// The level solver behind the editor's "solve": it runs as its own program while the
// editor goes on drawing, with a bar for how far it is.
#include <string>

#include "editor/SolverRun.h"
#include "platform/FontPage.h"
#include "platform/Trace.h"
#include "ui/Dialogs.h"
#include "ui/EditorActions.h"
#include "ui/EditorState.h"
#include "ui/EditorView.h"
#include "ui/Windows.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr char BarName[] = "HSEditorSolver";

// The bar over the status line; hidden when no solver runs.
void ShowProgress(TGame& g, double share, bool shown) {
  TSceneNode& layer = *g.Form.WindowLayer2;
  TSceneNode* bar = layer.FindChild(BarName);
  if (bar == nullptr) {
    bar = &CreatePlainSprite(BarName, 0.0f, 0.0f, 0.0f, 0.0f, {0.3f, 0.8f, 0.3f, 0.8f}, 0, layer);
    bar->Hud.FromLeftEnd = true;
  }
  bar->Visible = shown;
  const float width = 300.0f * static_cast<float>(share);
  bar->Position = {160.0f, static_cast<float>(g.Settings.ScreenHeight) - 66.0f, 0.0f};
  bar->Hud.Width = std::max(width, 2.0f);
  bar->Hud.Height = 6.0f;
}

}  // namespace

void StartEditorSolver(TGame& g) {
  Guarded(g, "{EDR1S-RS1V-2LK-5TE8A-ED20}", [&] {
    TEditorState& e = Editor(g);
    if (e.Solver) return;  // one at a time
    std::string text;
    if (!EditorLevelText(g, text)) return;
    e.PlayedLevel = text;
    e.Solver = std::make_unique<editor::TSolverRun>(text, g.Paths.TempPath);
    e.Status = Say(g, "solving...");
  });
}

void EditorSolverTick(TGame& g) {
  TEditorState& e = Editor(g);
  if (!e.Solver) {
    ShowProgress(g, 0.0, false);
    return;
  }
  e.Solver->Poll();
  ShowProgress(g, e.Solver->Progress(), !e.Solver->Done());
  if (!e.Solver->Done()) return;
  const editor::TSolverResult r = e.Solver->Result();
  e.Solver.reset();
  ShowProgress(g, 0.0, false);
  switch (r.Outcome) {
    case editor::TSolverOutcome::Solved:
      e.SolverSolution = r.Solution;
      e.Status = SayPlural(g, "solution found: %d move", "solution found: %d moves", r.Moves);
      e.Ask = TEditorAsk::KeepSolverSolution;
      HideEditorOverlay(g);
      ShowKeepSolverSolutionQuestion(g);
      return;
    case editor::TSolverOutcome::NoSolution:
      e.Status = Say(g, "no solution: the exit cannot be reached");
      return;
    case editor::TSolverOutcome::GaveUp:
      e.Status = Say(g, "the solver gave up: the level is too big for it");
      return;
    default:
      e.Status = Say(g, "the solver did not start: %s", r.Why);
      return;
  }
}

}  // namespace ug
