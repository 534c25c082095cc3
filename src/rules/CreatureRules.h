#pragma once
// Helpers the creature families share: safe grid reads, the record behind an object,
// animations, periodic sounds, turning, carrying a grid cell, drowning and landing.
#include <string_view>

#include "rules/CreatureFamilies.h"
#include "rules/Creatures.h"
#include "world/Game.h"

namespace ug::creature {

// Outside the grid everything is solid ground and there are no triggers, as TestCell has it.
const TMapCell& LevelAt(const TWorld& w, int x, int y, int z);
const TMapCell& TriggerAt(const TWorld& w, int x, int y, int z);

// The record of a creature's object, by the index in its tag; nullptr for a stray tag.
TCreature* RecordOf(TGame& g, const TSceneNode& object);
TCreature* RecordAt(TGame& g, int index);
inline TCellTriple CellOf(const TCreature& c) { return {c.X, c.Y, c.Z}; }

// The shared start of every Decide: true when it may go on. Outside play it waits; a dead
// (hidden) creature loses its handler.
bool DecideMayRun(TGame& g, TSceneNode& object);

// Moves a coordinate at speed toward target, downward when decreasing; true once it is
// there (it then stands exactly on target and the creature is idle).
bool ArriveAt(TCreature& c, float& value, float speed, double dt, bool decreasing);

// Starts the animation with its frame interval unless it is the current one already.
void EnsureAnimation(TSceneNode& object, std::string_view name, int interval);
// Plays the sound when more than period seconds have passed since the last one.
void PeriodicSound(TGame& g, TSceneNode& object, int number, double period, double t);

// Turns the object's roll by step toward target (leftward when left) and says whether the
// turn has passed it. Roll is kept in [-180, 180], so the passing is measured as what is
// left of the turn rather than by comparing angles that may have wrapped.
bool TurnPassed(TGame& g, TSceneNode& object, float target, bool left, float step);

// Moves the creature's LevelMap record from its cell to the one (dx, dy) away; the old cell
// is emptied. Cells outside the grid are left alone.
void CarryCell(TGame& g, const TCreature& c, int dx, int dy);

// Bursts, puff and points at the object, the cell set to (0, 0, 0), hidden, handler off.
void Drown(TGame& g, TSceneNode& object, int index, const TDrowning& how);
// At the end of a fall onto hard ground: a burst of style 0, and the landing sound when
// sound is set. True when the ground below was hard.
bool LandingEffects(TGame& g, TSceneNode& object, TCellTriple cell, bool sound);

using THandler = void (*)(TGame&, TSceneNode&, double, double);
// Makes handler the object's per-frame handler. The closure holds two references only, so
// it needs no allocation when the scene copies it each frame.
template <THandler Handler>
void Attach(TGame& g, TSceneNode& object) {
  object.OnProgress = [&g](TSceneNode& self, double dt, double t) { Handler(g, self, dt, t); };
}

}  // namespace ug::creature
