// The creature family table: which kinds it knows, and the routines and groups it hands
// the scene builder, the rules and playback.
#include <gtest/gtest.h>

#include "rules/CreatureFamilies.h"
#include "rules/CreatureRules.h"
#include "support/Scenario.h"

namespace ug {
namespace {

using THandlerAttach = void (*)(TGame&, TSceneNode&);

struct TExpected {
  int Kind;
  bool (*CanMove)(TGame&, TCellTriple, int, int);
  bool (*StartStep)(TGame&, TSceneNode&, int, int);
  THandlerAttach Start, Decide;
  bool Bonus;  // its objects live among the bonuses
};

const TExpected Expected[] = {
    {cell::RollingMonster, RollerCanMove, RollerStartStep, creature::Attach<RollerDecide>,
     creature::Attach<RollerDecide>, false},
    {cell::WalkingMonster, WalkerCanMove, WalkerStartStep, creature::Attach<WalkerDecide>,
     creature::Attach<WalkerDecide>, false},
    {cell::ChasingMonster, ChaserCanMove, ChaserStartStep, creature::Attach<ChaserDecide>,
     creature::Attach<ChaserDecide>, false},
    // Asleep it watches; built awake it decides as a jumper.
    {cell::EvilMushroom, JumperCanMove, JumperStartStep, creature::Attach<EvilMushroomWatch>,
     creature::Attach<JumperDecide>, false},
    {cell::RunningMushroom, RunnerCanMove, RunnerStartStep, creature::Attach<RunnerDecide>,
     creature::Attach<RunnerDecide>, true},
};

TEST(CreatureFamilies, OnlyTheFiveCreatureKindsHaveAFamily) {
  int found = 0;
  for (int kind = -2; kind <= 255; ++kind) {
    const TCreatureFamily* f = FamilyOf(kind);
    bool creature = false;
    for (const TExpected& e : Expected) creature = creature || e.Kind == kind;
    EXPECT_EQ(f != nullptr, creature) << kind;
    if (f == nullptr) continue;
    ++found;
    EXPECT_EQ(f->Kind, kind);
  }
  EXPECT_EQ(found, 5);
}

TEST(CreatureFamilies, EachFamilyHasItsKindsRoutinesAndGroup) {
  for (const TExpected& e : Expected) {
    SCOPED_TRACE(e.Kind);
    const TCreatureFamily* f = FamilyOf(e.Kind);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CanMove, e.CanMove);
    EXPECT_EQ(f->StartStep, e.StartStep);
    EXPECT_EQ(f->AttachStart, e.Start);
    EXPECT_EQ(f->AttachDecide, e.Decide);
    EXPECT_EQ(f->Group, e.Bonus ? &TFormObjects::BonusGroup : &TFormObjects::CreatureGroup);
    EXPECT_EQ(f->Wake != nullptr, e.Kind == cell::EvilMushroom);
  }
}

// Built from a level, each creature gets a record of its kind and its object's index; runners
// and chasers keep their grid cell, the others leave it.
TEST(CreatureFamilies, BuiltCreaturesGetRecordsAndKeepOrLeaveTheirCell) {
  test::TScenario s(R"(
layer 1:
  .r.w.c.e.m.@
  ############
)");
  const TWorld& w = s.World();
  struct TCase {
    int X, Kind;
    bool InGrid;
  };
  const TCase cases[] = {{1, cell::RollingMonster, false}, {3, cell::WalkingMonster, false},
                         {5, cell::ChasingMonster, true},  {7, cell::EvilMushroom, false},
                         {9, cell::RunningMushroom, true}};
  ASSERT_EQ(w.Creatures.size(), std::size(cases));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    int index = -1;
    for (size_t i = 0; i < w.Creatures.size(); ++i) {
      if (w.Creatures[i].X == c.X) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0);
    const TCreature& r = w.Creatures[static_cast<size_t>(index)];
    EXPECT_EQ(r.Kind, c.Kind);
    const TSceneNode* o = (s.Game->Form.*FamilyOf(c.Kind)->Group)->FindChild(r.Name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Tag, index);
    EXPECT_TRUE(static_cast<bool>(o->OnProgress));
    EXPECT_EQ(w.LevelMap(c.X, r.Y, r.Z).Kind, c.InGrid ? c.Kind : cell::Empty);
  }
}

}  // namespace
}  // namespace ug
