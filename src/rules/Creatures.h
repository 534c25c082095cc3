#pragma once
// What all creatures share, and each family's step routines: CanMove asks whether a step
// may be taken, StartStep begins it (replay playback calls it through the family table),
// and the per-frame handlers decide and carry steps out.
#include <cstdint>

namespace ug {

struct TGame;
class TSceneNode;
struct TCellTriple;

// The mushroom's model, which a sleeping evil mushroom wears too, and an awake one's.
inline constexpr int MushroomMesh = 23;
inline constexpr int AwakeEvilMushroomMesh = 38;

enum TCreatureState : std::uint8_t {
  csMoveLeft = 0,
  csMoveRight = 1,
  csTurnLeft = 2,
  csTurnRight = 3,
  csIdle = 4,
  csFall = 5,
  csMoveUp = 8,
  csMoveDown = 9,
  csBlow = 10,
  csIdleAnim = 12,
};

// Whether a creature other than Creatures[except] stands at column x, row y (any layer).
bool CreatureAt(const TGame& g, int x, int y, int except);

// Index among the children of CreatureGroup of the first visible one, not named like
// object, within radius of it; -1 when none.
int FindMonsterNear(TGame& g, const TSceneNode& object, float radius);

// Rolling monster (kind 21): ignores gravity, turns before it moves sideways.
bool RollerCanMove(TGame& g, TCellTriple cell, int index, int code);
bool RollerStartStep(TGame& g, TSceneNode& object, int index, int code);
void RollerDecide(TGame& g, TSceneNode& object, double dt, double t);

// Walking monster (kind 14): patrols, strikes what stands in front of it, idles.
bool WalkerCanMove(TGame& g, TCellTriple cell, int index, int code);
bool WalkerStartStep(TGame& g, TSceneNode& object, int index, int code);
void WalkerDecide(TGame& g, TSceneNode& object, double dt, double t);
void WalkerBlowFrame(TGame& g, TSceneNode& object, int frame);
void WalkerAnimEnd(TGame& g, TSceneNode& object);

// Chasing monster (kind 32): runs at the hero along his row, carrying its grid cell.
bool ChaserCanMove(TGame& g, TCellTriple cell, int index, int code);
bool ChaserStartStep(TGame& g, TSceneNode& object, int index, int code);
void ChaserDecide(TGame& g, TSceneNode& object, double dt, double t);

// Evil mushroom (kind 16): sleeps disguised, wakes near the hero and hops after him.
void EvilMushroomWatch(TGame& g, TSceneNode& object, double dt, double t);
// Turns the sleeping object into the awake one. A replayed waking records nothing and
// sounds on the mushroom instead of on the hero.
void WakeEvilMushroom(TGame& g, TSceneNode& sleeping, bool replayed);
bool JumperCanMove(TGame& g, TCellTriple cell, int index, int code);
bool JumperStartStep(TGame& g, TSceneNode& object, int index, int code);
void JumperDecide(TGame& g, TSceneNode& object, double dt, double t);

// Running mushroom (kind 15): food that flees from the hero, carrying its grid cell.
bool RunnerCanMove(TGame& g, TCellTriple cell, int index, int code);
bool RunnerStartStep(TGame& g, TSceneNode& object, int index, int code);
void RunnerDecide(TGame& g, TSceneNode& object, double dt, double t);

}  // namespace ug
