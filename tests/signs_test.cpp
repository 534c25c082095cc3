// What a level shows at a glance: the tunnel marks that pair each mouth with where it leads,
// and the light of an open exit.
#include <gtest/gtest.h>

#include <vector>

#include "rules/Bonuses.h"
#include "support/Scenario.h"
#include "ui/Hud.h"
#include "ui/Signs.h"

namespace ug {
namespace {

using test::TScenario;

// Four mouths: two lead to one place (they share its number), one leads to another mouth,
// whose own way out is a fourth place.
constexpr char Tunnels[] = R"(
layer 1:
  ##########
  #T.....T.#
  ##########
  #@.T..T..#
  ##########
link 1 3 1 -> 5 1
link 7 3 1 -> 5 1
link 3 1 1 -> 6 1
link 6 1 1 -> 8 3
)";

TEST(TunnelMarks, EachMouthAndItsWayOutShareANumber) {
  TScenario s(Tunnels);
  const std::vector<TTunnelEnd> expected = {
      {1, 3, 1, 1, true}, {5, 1, 1, 1, false},  // the top row first, left to right
      {7, 3, 1, 1, true},                       // to the same place: the same number
      {3, 1, 1, 2, true}, {6, 1, 1, 2, false},  // to the next mouth, which is its way out
      {6, 1, 1, 3, true}, {8, 3, 1, 3, false},
  };
  EXPECT_EQ(TunnelEnds(s.World()), expected);

  // A text for each end, in its number's colour, over its cell where the camera sees it.
  const TSceneNode& marks = *s.Game->Form.TunnelMarks;
  ASSERT_EQ(marks.ChildCount(), 7);
  EXPECT_EQ(marks.Child(0).Hud.Text, "1");
  EXPECT_EQ(marks.Child(3).Hud.Text, "2");
  EXPECT_EQ(marks.Child(0).Hud.Color, marks.Child(2).Hud.Color);
  EXPECT_NE(marks.Child(0).Hud.Color, marks.Child(3).Hud.Color);
  s.Run(0.1);
  for (int i = 0; i < marks.ChildCount(); ++i) EXPECT_TRUE(marks.Child(i).Visible) << i;
  // Left of the middle and higher up for the mouth at (1, 3) than for its way out at (5, 1).
  EXPECT_LT(marks.Child(0).Position.x, marks.Child(1).Position.x);
  EXPECT_LT(marks.Child(0).Position.y, marks.Child(1).Position.y);
  // Out of the camera's sight a mark hides.
  s.Game->Form.CameraTarget->Position.x += 60.0f;
  s.Run(0.02);
  EXPECT_FALSE(marks.Child(0).Visible);
}

// The light comes with the last chest and goes when the level starts over closed.
TEST(ExitLight, AnOpenExitGlowsAndAClosedOneDoesNot) {
  TScenario s(R"(
layer 1:
  ......
  @C..E.
  ######
)");
  const TSceneNode& exit = *s.Game->Form.DoorGroup->FindChild(s.World().TriggerMap(4, 1, 1).Name);
  auto lit = [&] { return exit.FindChild("ExitLight") != nullptr; };
  EXPECT_FALSE(lit());
  CollectAt(*s.Game, 1, 1, 1);
  s.Run(0.1);
  ASSERT_TRUE(lit());
  EXPECT_EQ(exit.FindChild("ExitLight")->Kind, TNodeKind::FireManager);
  s.World().TriggerMap(4, 1, 1).Param = -1;  // as a restart leaves it
  s.World().Events.push_back({TWorldEventKind::ViewRebuilt});
  s.Run(0.02);
  EXPECT_FALSE(lit());
}

}  // namespace
}  // namespace ug
