#include "rules/CreatureFamilies.h"

#include <algorithm>
#include <initializer_list>

#include "effects/Sound.h"
#include "platform/Trace.h"
#include "rules/CreatureRules.h"
#include "world/Game.h"

namespace ug {
namespace {

using F = TFormObjects;

// Step codes as bits, one each.
constexpr std::uint8_t Steps(std::initializer_list<int> codes) {
  // Code n sets bit n, so {0, 1, 3, 4} gives 1 + 2 + 8 + 16 = 27. Codes must stay within 0 to 7,
  // as the cast to eight bits drops higher ones.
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
     .Start = RollerDecide,
     .Decide = RollerDecide,
     .PlayedSteps = Steps({0, 1, 3, 4}),
     .Pose = {},
     .Drowning = {}},  // it flies: it never drowns
    {.Kind = cell::WalkingMonster,
     .Group = &F::CreatureGroup,
     .LeavesGrid = true,
     .CanMove = WalkerCanMove,
     .StartStep = WalkerStartStep,
     .Start = WalkerDecide,
     .Decide = WalkerDecide,
     .PlayedSteps = Steps({0, 1, 3, 4, 5}),
     .Pose = {},
     .Drowning = {6, 2, 100, sound::WalkerDies, false}},
    {.Kind = cell::ChasingMonster,
     .Group = &F::CreatureGroup,
     .CanMove = ChaserCanMove,
     .StartStep = ChaserStartStep,
     .Start = ChaserDecide,
     .Decide = ChaserDecide,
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
     .Start = EvilMushroomWatch,  // asleep it watches for the hero
     .Decide = JumperDecide,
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
     .Start = RunnerDecide,
     .Decide = RunnerDecide,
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

bool PlayRecordedCreatureStep(TGame& g, int kind, std::string_view name, int code) {
  const TCreatureFamily* family = FamilyOf(kind);
  if (family == nullptr) return false;
  // Any creature whose object lives in the family's group: the evil mushroom's rest pose
  // plays on the chasing monster too.
  const std::vector<TCreature>& all = g.World.Creatures;
  int index = -1;
  for (size_t i = 0; i < all.size() && index < 0; ++i) {
    const TCreatureFamily* own = FamilyOf(all[i].Kind);
    if (own != nullptr && own->Group == family->Group && all[i].Name == name) index = static_cast<int>(i);
  }
  if (index < 0) return false;
  if ((family->PlayedSteps >> code & 1u) != 0) return family->StartStep(g, index, code);
  TCreature& c = g.World.Creatures[static_cast<size_t>(index)];
  if (code == family->WakeCode) {
    // Only a sleeping one wakes; an awake one of the name is left as it is.
    if (c.Look.Mesh != family->AwakeMesh) family->Wake(g, index, true);
    return true;
  }
  const TRecordedPose& pose = family->Pose;
  if (code != pose.Code) return false;
  if (pose.Restarts || c.Pose.Animation != pose.Animation) {
    c.Pose.FrameInterval = pose.Interval;
    creature::SwitchPose(g, c, pose.Animation);
  }
  return true;
}

void StartCreature(TGame& g, TSceneNode& actor, int kind, int mesh, int awakeTag) {
  Guarded(g, "{FJ9JA-DW6C-FN1-E34XH-26JA}", [&] {
    const TCreatureFamily* family = FamilyOf(kind);
    if (family == nullptr) return;
    TWorld& w = g.World;
    const bool awake = family->StartMesh >= 0 && mesh != family->StartMesh;
    if (awake && (mesh != family->AwakeMesh || awakeTag < 0 || awakeTag >= static_cast<int>(w.Creatures.size()))) {
      return;
    }
    if (!awake) {
      const TCellTriple c = FindCellByName(w, actor.Name);
      TCreature cr;
      cr.Name = actor.Name;
      cr.State = csIdle;
      cr.X = c.X;
      cr.Y = c.Y;
      cr.Z = c.Z;
      cr.Kind = kind;
      if (family->TimedFromBuild) cr.ClockStart = g.Cadencer.CurrentTime;
      cr.Doing = family->Start;
      w.Creatures.push_back(cr);
      if (family->LeavesGrid) ClearCell(w, c);
      awakeTag = static_cast<int>(w.Creatures.size()) - 1;
    }
    TCreature& cr = w.Creatures[static_cast<size_t>(awakeTag)];
    if (awake) {
      // The awake object is a new one: its clock starts afresh, and it decides.
      cr.ClockStart = 0;
      cr.Doing = family->Decide;
      cr.Shown = true;
    }
    cr.Position = actor.Position;
    cr.Roll = actor.Roll();
    cr.Pose = actor.Actor;
    cr.Look = {actor.Material, mesh, actor.Scale.x, actor.Pitch, actor.Roll()};
    cr.BuiltOrder = w.LivingObjectsBuilt++;
    KeepAnimations(w, mesh, actor.Actor.Animations);
    BindCreatureObject(actor, awakeTag);
  });
}

}  // namespace ug
