#pragma once
// The in-game dialogs.

namespace ug {

struct TGame;

// The game-over screen, after the last life is lost.
void ShowGameOver(TGame& g);

}  // namespace ug
