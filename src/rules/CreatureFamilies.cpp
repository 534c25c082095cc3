#include "rules/CreatureFamilies.h"

#include <initializer_list>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/CreatureRules.h"
#include "world/Game.h"

namespace ug {
namespace {

using creature::Attach;
using F = TFormObjects;

// Step codes as bits, one each.
constexpr std::uint8_t Steps(std::initializer_list<int> codes) {
  std::uint8_t bits = 0;
  for (int code : codes) bits = static_cast<std::uint8_t>(bits | 1u << code);
  return bits;
}

// Members come in the order TCreatureFamily declares them, as designated initializers need.
constexpr TCreatureFamily Families[] = {
    {.Kind = cell::RollingMonster,
     .Group = &F::CreatureGroup,
     .LeavesGrid = true,
     .TimedFromBuild = false,  // its first rolling sound comes at once
     .CanMove = RollerCanMove,
     .StartStep = RollerStartStep,
     .AttachStart = Attach<RollerDecide>,
     .AttachDecide = Attach<RollerDecide>,
     .PlayedSteps = Steps({0, 1, 3, 4}),
     .Pose = {},
     .Drowning = {}},  // it flies: it never drowns
    {.Kind = cell::WalkingMonster,
     .Group = &F::CreatureGroup,
     .LeavesGrid = true,
     .CanMove = WalkerCanMove,
     .StartStep = WalkerStartStep,
     .AttachStart = Attach<WalkerDecide>,
     .AttachDecide = Attach<WalkerDecide>,
     .PlayedSteps = Steps({0, 1, 3, 4, 5}),
     .Pose = {},
     .Drowning = {6, 2, 100, sound::WalkerDies, false}},
    {.Kind = cell::ChasingMonster,
     .Group = &F::CreatureGroup,
     .CanMove = ChaserCanMove,
     .StartStep = ChaserStartStep,
     .AttachStart = Attach<ChaserDecide>,
     .AttachDecide = Attach<ChaserDecide>,
     .PlayedSteps = Steps({0, 1}),
     .Pose = {5, "BOTH_SIT", 300, true},
     .Drowning = {4, 1, 10, -1, true}},
    {.Kind = cell::EvilMushroom,
     .Group = &F::CreatureGroup,
     .LeavesGrid = true,
     .StartMesh = MushroomMesh,
     .AwakeMesh = AwakeEvilMushroomMesh,
     .CanMove = JumperCanMove,
     .StartStep = JumperStartStep,
     .AttachStart = Attach<EvilMushroomWatch>,  // asleep it watches for the hero
     .AttachDecide = Attach<JumperDecide>,
     .PlayedSteps = Steps({0, 1, 2}),
     // The rest pose; the chasing monster records its own under this kind too.
     .Pose = {4, "BOTH_STAY", 400, false},
     .WakeCode = 5,
     .Wake = WakeEvilMushroom,
     .Drowning = {4, 1, 10, sound::EvilMushroomDies, true}},
    {.Kind = cell::RunningMushroom,
     .Group = &F::BonusGroup,
     .CanMove = RunnerCanMove,
     .StartStep = RunnerStartStep,
     .AttachStart = Attach<RunnerDecide>,
     .AttachDecide = Attach<RunnerDecide>,
     .PlayedSteps = Steps({0, 1}),
     .Pose = {5, "BOTH_SIT", 400, true},
     .Drowning = {4, 1, 10, sound::RunningMushroomCaught, true}},
};

}  // namespace

const TCreatureFamily* FamilyOf(int kind) {
  for (const TCreatureFamily& f : Families) {
    if (f.Kind == kind) return &f;
  }
  return nullptr;
}

void StartCreature(TGame& g, TSceneNode& actor, int kind, int mesh, int awakeTag) {
  Guarded(g, "{FJ9JA-DW6C-FN1-E34XH-26JA}", [&] {
    const TCreatureFamily* family = FamilyOf(kind);
    if (family == nullptr) return;
    if (family->StartMesh >= 0 && mesh != family->StartMesh) {
      if (mesh != family->AwakeMesh) return;
      actor.Tag = awakeTag;
      family->AttachDecide(g, actor);
      return;
    }
    TWorld& w = g.World;
    const TCellTriple c = FindCellByName(w, actor.Name);
    TCreature cr;
    cr.Name = actor.Name;
    cr.State = csIdle;
    cr.X = c.X;
    cr.Y = c.Y;
    cr.Z = c.Z;
    cr.Kind = kind;
    w.Creatures.push_back(cr);
    if (family->LeavesGrid) ClearCell(w, c);
    actor.Tag = static_cast<int>(w.Creatures.size()) - 1;
    if (family->TimedFromBuild) actor.TagFloat = g.Cadencer.CurrentTime;
    family->AttachStart(g, actor);
  });
}

}  // namespace ug
