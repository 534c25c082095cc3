#pragma once
// Every creature family by its kind: how its steps are tested and begun, the handlers it
// starts and decides with, the steps a recording plays back into it and how it drowns.
// The scene builder, the rules and replay playback look a family up here rather than
// choose by kind themselves.
#include <cstdint>
#include <string_view>

#include "world/World.h"

namespace ug {

struct TGame;
struct TFormObjects;
struct TCellTriple;
class TSceneNode;

// How a family's drowning looks.
struct TDrowning {
  int Burst = 0;
  int Puff = 0;
  int Points = 0;
  int Sound = -1;        // -1: silent
  bool ClearsCell = false;
};

// A recorded step that only puts on a pose.
struct TRecordedPose {
  int Code = -1;                     // -1: the family records none
  const char* Animation = nullptr;
  int Interval = 0;
  bool Restarts = true;              // false: a pose already on is left running
};

struct TCreatureFamily {
  int Kind = 0;
  // The scene group its objects live in.
  TSceneNode* TFormObjects::*Group = nullptr;
  // It leaves the grid at start; the others carry their grid cell.
  bool LeavesGrid = false;
  // Its clock starts at the build: waits and sound periods count from it.
  bool TimedFromBuild = true;
  // Only objects of this mesh start as new creatures; -1: any.
  int StartMesh = -1;
  // An object of this mesh is an awake one rebuilt by the rules; -1: none.
  int AwakeMesh = -1;
  bool (*CanMove)(TGame& g, TCellTriple cell, int index, int code) = nullptr;
  bool (*StartStep)(TGame& g, int index, int code) = nullptr;
  // What a creature does each frame at first: Start when built, Decide when built awake.
  TCreatureRoutine Start = nullptr;
  TCreatureRoutine Decide = nullptr;
  // Recorded step codes played back through StartStep, one bit each.
  std::uint8_t PlayedSteps = 0;
  TRecordedPose Pose;
  // The recorded step of a waking, and what wakes a sleeping one; -1 and nullptr: none.
  int WakeCode = -1;
  void (*Wake)(TGame& g, int index, bool replayed) = nullptr;
  TDrowning Drowning;
};

// The family of a creature kind; nullptr for every other kind.
const TCreatureFamily* FamilyOf(int kind);

// A recorded step of a creature of the kind's family, played on the creature of the name:
// its family's start routine, its recorded pose, or its waking. False when no creature of
// the family bears the name or the family plays no such step.
bool PlayRecordedCreatureStep(TGame& g, int kind, std::string_view name, int code);

// After an object of a creature kind is built: a new one gets its record, which starts
// with the family's Start routine; an awake one rebuilt by the rules takes over the record
// at awakeTag, which then decides. Either way the object shows its record from then on.
// Other kinds are left alone.
void StartCreature(TGame& g, TSceneNode& actor, int kind, int mesh, int awakeTag);

}  // namespace ug
