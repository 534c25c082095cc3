#pragma once
// The points won, rising from where they were won as a plus and digits.

namespace ug {

struct TGame;

// "+" and the digits of points at the scene point, rising and wobbling for three seconds;
// hidden digits of earlier points are used again before new ones are made.
void RisePointsDigits(TGame& g, int points, float x, float y, float z);

}  // namespace ug
