#pragma once
// One frame of the world: everything in a level that moves by itself takes its step, in
// the order the rules have always used (blocks, running mushrooms, doors, gates and plates,
// monsters, bridges, blasts, puffs and snow, then the hero). The scene shows the world
// afterwards.

namespace ug {

struct TGame;

void StepWorld(TGame& g, double dt, double time);

}  // namespace ug
