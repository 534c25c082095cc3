#pragma once
// What all creatures share.

namespace ug {

struct TGame;
class TSceneNode;

// Index among the children of DCMonsters of the first visible one, not named like
// object, within radius of it; -1 when none.
int FindMonsterNear(TGame& g, const TSceneNode& object, float radius);

}  // namespace ug
