#pragma once
// What all creatures share, and each family's step routines: CanMove asks whether a step
// may be taken, StartStep begins it (replay playback calls it through the family table),
// and the per-frame routines decide and carry steps out. All take the creature's index
// among TWorld::Creatures.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace ug {

struct TGame;
class TSceneNode;
struct TCellTriple;
struct TCreature;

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

// Index among TWorld::Creatures of the earliest built monster shown within radius of at,
// other than the one named except; -1 when none. Running mushrooms are no monsters.
int FindMonsterNear(const TGame& g, glm::vec3 at, std::string_view except, float radius);

// The creature's object plays the sound after the frame, as PlaySound has restart.
void CreatureSound(TGame& g, int index, int number, bool restart);
// The creature was changed outside its own frame: its object shows it after this frame.
void ShowCreatureChange(TGame& g, int index);

// A creature's frame: it does what it does and its pose plays.
void StepCreature(TGame& g, int index, double dt, double t);
// From now on object shows the creature at index (the view shows it each frame).
void BindCreatureObject(TSceneNode& object, int index);

// Rolling monster (kind 21): ignores gravity, turns before it moves sideways.
bool RollerCanMove(TGame& g, TCellTriple cell, int index, int code);
bool RollerStartStep(TGame& g, int index, int code);
void RollerDecide(TGame& g, int index, double dt, double t);

// Walking monster (kind 14): patrols, strikes what stands in front of it, idles.
bool WalkerCanMove(TGame& g, TCellTriple cell, int index, int code);
bool WalkerStartStep(TGame& g, int index, int code);
void WalkerDecide(TGame& g, int index, double dt, double t);
void WalkerBlowFrame(TGame& g, int index, int frame);
void WalkerAnimEnd(TGame& g, int index);

// Chasing monster (kind 32): runs at the hero along his row, carrying its grid cell.
bool ChaserCanMove(TGame& g, TCellTriple cell, int index, int code);
bool ChaserStartStep(TGame& g, int index, int code);
void ChaserDecide(TGame& g, int index, double dt, double t);

// Evil mushroom (kind 16): sleeps disguised, wakes near the hero and hops after him.
void EvilMushroomWatch(TGame& g, int index, double dt, double t);
// Turns the sleeping mushroom into the awake one, which a new object shows. A replayed
// waking records nothing and sounds on the mushroom instead of on the hero.
void WakeEvilMushroom(TGame& g, int index, bool replayed);
bool JumperCanMove(TGame& g, TCellTriple cell, int index, int code);
bool JumperStartStep(TGame& g, int index, int code);
void JumperDecide(TGame& g, int index, double dt, double t);

// Running mushroom (kind 15): food that flees from the hero, carrying its grid cell.
bool RunnerCanMove(TGame& g, TCellTriple cell, int index, int code);
bool RunnerStartStep(TGame& g, int index, int code);
void RunnerDecide(TGame& g, int index, double dt, double t);

}  // namespace ug
