#pragma once
// What all creatures share.

namespace ug {

struct TGame;
class TSceneNode;

// Whether a creature other than Creatures[except] stands at column x, row y (any layer).
bool CreatureAt(const TGame& g, int x, int y, int except);

// Index among the children of DCMonsters of the first visible one, not named like
// object, within radius of it; -1 when none.
int FindMonsterNear(TGame& g, const TSceneNode& object, float radius);

// Gives a creature's actor its kind's decision handler (an awake evil mushroom, mesh 38,
// gets the jumper's).
void AttachCreatureHandler(TGame& g, TSceneNode& actor, int kind);

}  // namespace ug
