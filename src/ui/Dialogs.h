#pragma once
// The in-game screens and dialogs.

#include <string>

#include "ui/Screens.h"

namespace ug {

struct TGame;

// The in-game screen: the panel, icons and counters over the level, and the "menu" and
// "again" buttons, in play.
void ShowGameHud(TGame& g);
void GameHudClick(TGame& g, int tag);
// Loads a level (number of the pack file, or -1 for a file of the Levels folder) and
// plays it on the in-game screen.
void PlayLevel(TGame& g, const std::string& packOrFile, int number);
// The level-complete dialog: the hunger left counts into a bonus, then "next" appears.
void ShowLevelComplete(TGame& g);
void LevelCompleteClick(TGame& g, int tag);
// The dialog after the last level of a pack.
void ShowPackComplete(TGame& g);
// The game-over screen, after the last life is lost.
void ShowGameOver(TGame& g);
// The button of the pack-complete and game-over dialogs: on to the name entry when the
// score enters the high-score table, else back to the main menu.
void EndOfGame(TGame& g, int tag);
// The level editor's yes/no questions (state TGameState::EditorAsk).
void ShowKeepSolutionQuestion(TGame& g);
void ShowKeepSolverSolutionQuestion(TGame& g);
void ShowLeaveEditorQuestion(TGame& g);
// The pause menu between the bars.
void ShowGameMenu(TGame& g);
void GameMenuClick(TGame& g, int tag);
// The yes/no questions: leave the game, start the level again, watch the solution.
void ShowQuitGame(TGame& g);
void QuitGameClick(TGame& g, int tag);
// Whether to leave the level for the main menu.
void ShowQuitLevel(TGame& g);
void QuitLevelClick(TGame& g, int tag);
void ShowRestartQuestion(TGame& g);
void RestartQuestionClick(TGame& g, int tag);
// After a death in play (wired as TScreenCalls::HeroGone): the game is over with no life
// left; else, once a move was made, the player chooses between undoing the fatal move and
// starting over (both cost the life); else the level starts over.
void HeroGone(TGame& g);
void ShowDeathQuestion(TGame& g);
void DeathQuestionClick(TGame& g, int tag);
// Whether to watch the pack's solution of the level, from its start.
void ShowSolutionQuestion(TGame& g);
void SolutionQuestionClick(TGame& g, int tag);
// Left and Right between "yes" and "no".
TMenuMove YesNoNavigate(int selected, int key);
// Any key is the one button of level complete (once it shows), pack complete and game over;
// but Escape on level complete leaves for the menu (LeaveCompletedLevel).
void AnyKeyButton(TGame& g, int key);
// From level complete to the main menu, the next level opened: the game ends there.
void LeaveCompletedLevel(TGame& g);

}  // namespace ug
