#pragma once
// The hero's next action from an input code: 0 left, 1 right, 2 fall, 3 up, 4 down,
// 5 strike, 6 wait.

namespace ug {

struct TGame;

// Starts the action the code asks for when the rules allow it; true when it started.
bool HeroMove(TGame& g, int code);
// Steers the hero toward the cell under the pointer while a mouse button is held.
void MouseSteer(TGame& g);

}  // namespace ug
