#pragma once
// What the editor does with its level: opening and saving it, test play, the solver, the
// player's own pack, and the questions it asks.
#include <string>

namespace ug {

struct TGame;

// The level file of the editor's level; false, with the fault in the status line, when
// it cannot be played.
bool EditorLevelText(TGame& g, std::string& text);
void SaveEditorLevel(TGame& g);
void StartTestPlay(TGame& g);
void StartEditorSolver(TGame& g);
// Every editor frame: the solver's progress and result.
void EditorSolverTick(TGame& g);
void AddEditorLevelToPack(TGame& g);
// Leaves for the main menu, asking first when there are unsaved changes.
void AskToLeaveEditor(TGame& g);

}  // namespace ug
