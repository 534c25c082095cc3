// What the scene builder makes of each creature family's objects.
#include <gtest/gtest.h>

#include <iterator>

#include "rules/CreatureFamilies.h"
#include "support/Scenario.h"

namespace ug {
namespace {

// Built from a level, each creature gets a record of its kind and its object shows it;
// runners and chasers keep their grid cell, the others leave it. Nothing else is a creature.
TEST(CreatureFamilies, BuiltCreaturesGetRecordsAndKeepOrLeaveTheirCell) {
  test::TScenario s(R"(
layer 1:
  .r.w.c.e.m.@SBMKCL
  ##################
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
    EXPECT_TRUE(o->FramesPlayedByOwner);
    EXPECT_EQ(w.LevelMap(c.X, r.Y, r.Z).Kind, c.InGrid ? c.Kind : cell::Empty);
  }
}

}  // namespace
}  // namespace ug
