#pragma once
// The thirteen questions the rules ask about a cell, and the hero's next action from the
// player's input.
#include "world/HeroInput.h"

namespace ug {

struct TGame;

enum TCellTest {
  ctWalk, ctFall, ctWater, ctStoneFree, ctStone, ctFly, ctKick, ctDoor, ctBridge, ctTunnel,
  ctStoneFall, ctOpenExit, ctLanding,
};

// Pure: reads the grids, the creatures and the visible monsters. A cell outside the grid
// is solid ground.
bool TestCell(const TGame& g, int x, int y, int z, TCellTest test);

// Whether the hero at (x, y, z) is inside a spring column (not at its lowest cell).
bool InsideSpringColumn(const TGame& g, int x, int y, int z);

// Starts the action the input asks for when the rules allow it; true when it started.
bool HeroMove(TGame& g, THeroInput input);

}  // namespace ug
