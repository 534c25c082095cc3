#pragma once
// Helpers the creature families share: safe grid reads, records by index, poses, periodic
// sounds, turning, carrying a grid cell, drowning and landing. A creature's rules work on
// its record; its object shows the record each frame.
#include <string_view>

#include "rules/CreatureFamilies.h"
#include "rules/Creatures.h"
#include "world/Game.h"

namespace ug::creature {

// Outside the grid everything is solid ground and there are no triggers, as TestCell has it.
const TMapCell& LevelAt(const TWorld& w, int x, int y, int z);
const TMapCell& TriggerAt(const TWorld& w, int x, int y, int z);

// The record at an index among the world's creatures; nullptr for a stray index.
TCreature* RecordAt(TGame& g, int index);
inline TCellTriple CellOf(const TCreature& c) { return {c.X, c.Y, c.Z}; }

// From now on the creature does routine each frame.
void Do(TGame& g, int index, TCreatureRoutine routine);

// The shared start of every Decide: true when it may go on. Outside play it waits; one that
// is no longer shown stops doing anything.
bool DecideMayRun(TGame& g, int index);

// Moves a coordinate at speed toward target, downward when decreasing; true once it is
// there (it then stands exactly on target and the creature is idle).
bool ArriveAt(TCreature& c, float& value, float speed, double dt, bool decreasing);

// Starts the named animation of the creature's model from its first frame, at once.
void SwitchPose(TGame& g, TCreature& c, std::string_view name);
// Starts the animation with its frame interval unless it is the current one already.
void EnsureAnimation(TGame& g, TCreature& c, std::string_view name, int interval);
// Plays the sound when more than period seconds have passed since the last one.
void PeriodicSound(TGame& g, int index, int number, double period, double t);

// Turns the creature's roll by step toward target (leftward when left) and says whether the
// turn has passed it. Roll is kept in [-180, 180], so the passing is measured as what is
// left of the turn rather than by comparing angles that may have wrapped.
bool TurnPassed(TCreature& c, float target, bool left, float step);
// Sets the roll, kept in [-180, 180].
void SetCreatureRoll(TCreature& c, float degrees);

// Moves the creature's LevelMap record from its cell to the one (dx, dy) away; the old cell
// is emptied. Cells outside the grid are left alone.
void CarryCell(TGame& g, const TCreature& c, int dx, int dy);

// Bursts, puff and points where it is, the cell set to (0, 0, 0), no longer shown or doing.
void Drown(TGame& g, int index, const TDrowning& how);
// At the end of a fall onto hard ground: a burst of style 0, and the landing sound when
// sound is set. True when the ground below was hard.
bool LandingEffects(TGame& g, int index, TCellTriple cell, bool sound);

}  // namespace ug::creature
