#pragma once
// The game stands still while its window has not the focus, and leaves full screen then.
namespace ug {

struct TGame;

// The window lost the focus.
void PauseGame(TGame& g);
// The window was activated or restored.
void ResumeGame(TGame& g);

}  // namespace ug
