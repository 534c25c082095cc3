#include "rules/CreatureFamilies.h"

#include <initializer_list>

#include "effects/Sound.h"
#include "frame/UGAssert.h"
#include "rules/CreatureRules.h"
#include "world/Game.h"

namespace ug {
namespace {

using creature::Attach;
using F = TFormObjects;

constexpr std::uint8_t Steps(std::initializer_list<int> codes) {
  std::uint8_t bits = 0;
  for (int code : codes) bits = static_cast<std::uint8_t>(bits | 1u << code);
  return bits;
}

constexpr TCreatureFamily Roller() {
  TCreatureFamily f;
  f.Kind = cell::RollingMonster;
  f.Group = &F::DCMonsters;
  f.LeavesGrid = true;
  f.TimedFromBuild = false;  // its first rolling sound comes at once
  f.CanMove = RollerCanMove;
  f.StartStep = RollerStartStep;
  f.AttachStart = f.AttachDecide = Attach<RollerDecide>;
  f.PlayedSteps = Steps({0, 1, 3, 4});
  return f;
}

constexpr TCreatureFamily Walker() {
  TCreatureFamily f;
  f.Kind = cell::WalkingMonster;
  f.Group = &F::DCMonsters;
  f.LeavesGrid = true;
  f.CanMove = WalkerCanMove;
  f.StartStep = WalkerStartStep;
  f.AttachStart = f.AttachDecide = Attach<WalkerDecide>;
  f.PlayedSteps = Steps({0, 1, 3, 4, 5});
  f.Drowning = {6, 2, 100, sound::WalkerDies, false};
  return f;
}

constexpr TCreatureFamily Chaser() {
  TCreatureFamily f;
  f.Kind = cell::ChasingMonster;
  f.Group = &F::DCMonsters;
  f.CanMove = ChaserCanMove;
  f.StartStep = ChaserStartStep;
  f.AttachStart = f.AttachDecide = Attach<ChaserDecide>;
  f.PlayedSteps = Steps({0, 1});
  f.Pose = {5, "BOTH_SIT", 300, true};
  f.Drowning = {4, 1, 10, -1, true};
  return f;
}

constexpr TCreatureFamily EvilMushroom() {
  TCreatureFamily f;
  f.Kind = cell::EvilMushroom;
  f.Group = &F::DCMonsters;
  f.LeavesGrid = true;
  f.StartMesh = MushroomMesh;
  f.AwakeMesh = AwakeEvilMushroomMesh;
  f.CanMove = JumperCanMove;
  f.StartStep = JumperStartStep;
  f.AttachStart = Attach<EvilMushroomWatch>;
  f.AttachDecide = Attach<JumperDecide>;
  f.PlayedSteps = Steps({0, 1, 2});
  // The rest pose; the chasing monster records its own under this kind too.
  f.Pose = {4, "BOTH_STAY", 400, false};
  f.WakeCode = 5;
  f.Wake = WakeEvilMushroom;
  f.Drowning = {4, 1, 10, sound::EvilMushroomDies, true};
  return f;
}

constexpr TCreatureFamily RunningMushroom() {
  TCreatureFamily f;
  f.Kind = cell::RunningMushroom;
  f.Group = &F::DCBonuses;
  f.CanMove = RunnerCanMove;
  f.StartStep = RunnerStartStep;
  f.AttachStart = f.AttachDecide = Attach<RunnerDecide>;
  f.PlayedSteps = Steps({0, 1});
  f.Pose = {5, "BOTH_SIT", 400, true};
  f.Drowning = {4, 1, 10, sound::RunningMushroomCaught, true};
  return f;
}

constexpr TCreatureFamily Families[] = {Roller(), Walker(), Chaser(), EvilMushroom(), RunningMushroom()};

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
