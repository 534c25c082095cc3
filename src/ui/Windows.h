#pragma once
// Screens and the cinema-bar transitions between them.

namespace ug {

struct TGame;

// The bars close in, then the state becomes CinemaNextState.
void CinemaBarsIn(TGame& g);
// The bars open out, then the state becomes CinemaNextState.
void CinemaBarsOut(TGame& g);
void ShowMainMenu(TGame& g);
// Removes the screen on display: its windows go, the in-game panel and captions hide.
void ClearScreen(TGame& g);
// Puts the pointer on the first button of the screen.
void FocusFirstButton(TGame& g);
// Keeps the hover highlight on the button under the pointer.
void UpdateHover(TGame& g);

}  // namespace ug
