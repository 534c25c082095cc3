// Stones and crates: slides, falls, plates and gates, spring columns, crushing, breaking.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "rules/Blocks.h"
#include "rules/Furniture.h"
#include "ui/Camera.h"
#include "rules/Doors.h"
#include "rules/LevelStart.h"
#include "support/LevelText.h"
#include "support/RulesWorld.h"

namespace ug {
namespace {

using test::TRulesWorld;

// Plays single moves of stones and crates through the rules and compares three things afterwards:
// the cells of the grids, the box records and the scene nodes. Tests lay ground and blocks by
// hand, start a push or a strike, and run the world until the box reports the state they wait for,
// so the checks read a settled moment or a chosen one in mid-fall. The table tests build a new
// world for each case, so no score, blast or grid cell carries over. The gate tests go through the
// level loader instead, since a plate and its gate need a link and furniture with animations.
class BlocksTest : public ::testing::Test, public TRulesWorld {};

// A crate pushed right down a staircase of ledges, one drop depth per push.
TEST(Blocks, CrateBreaksOnlyAfterTwoCountedCellsAndLeavesItsContent) {
  // Drops holds the depth of each ledge in cells. The first cell of a fall is free and the others
  // add up over all pushes: {3} counts 2, {2, 2} counts 1 + 1 = 2, and {1, 1, 1} counts 0. A count
  // of 2 breaks the crate.
  struct TCase {
    std::vector<int> Drops;
    int Counted;
    bool Breaks;
  };
  const TCase cases[] = {
      {{1}, 0, false},    {{2}, 1, false}, {{3}, 2, true},
      {{2, 2}, 2, true},  {{1, 1, 1}, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Drops));
    TRulesWorld t;
    // Starting at the sum of the drops plus one makes the last landing row 1 in each case. For {2,
    // 2} the crate starts at row 5 and lands at rows 3 and 1, with ground at rows 4, 2 and 0 of
    // columns 1, 2 and 3.
    int row = 1 + std::accumulate(c.Drops.begin(), c.Drops.end(), 0);
    t.Ground(1, row - 1);
    for (int i = 0, r = row; i < static_cast<int>(c.Drops.size()); ++i) {
      r -= c.Drops[static_cast<size_t>(i)];
      t.Ground(2 + i, r - 1);
    }
    TSceneNode& crate = *t.Put("ACrate", cell::Crate, 1, row, 1, 2);  // holds a chest
    const int index = crate.Tag;
    for (size_t i = 0; i < c.Drops.size(); ++i) {
      const int column = static_cast<int>(2 + i);
      t.Push(crate, 1);
      // The cell the fall starts from stays taken until the crate has left it.
      ASSERT_TRUE(t.RunUntil([&] { return t.Box(crate).Y < row; }));
      EXPECT_EQ(t.L(column, row).Kind, cell::Leaving);
      EXPECT_TRUE(t.L(column, row).Occupied);
      EXPECT_EQ(t.L(column, row - 1).Name, "ACrate");
      ASSERT_TRUE(t.RunUntil([&] { return !t.W().Boxes[index].Moving; }));
      // Each cell the crate fell through must be free again, from the starting row down to the one
      // above the landing. A drop of 3 checks three cells.
      for (int r = row; r > row - c.Drops[i]; --r) EXPECT_FALSE(t.L(column, r).Occupied) << r;
      row -= c.Drops[i];
    }
    const TBox& b = t.W().Boxes[index];
    const int column = static_cast<int>(1 + c.Drops.size());
    // The count is read after the last push, so it also shows that coming to rest on a ledge does
    // not reset it.
    EXPECT_EQ(b.FallCount, c.Counted);
    EXPECT_EQ(b.Intact, !c.Breaks);
    EXPECT_EQ(crate.Visible, !c.Breaks);
    // A block's node stands at the middle of its cell in x and z, but at the cell's lower edge in
    // y, hence no half added to the row.
    EXPECT_EQ(crate.Position, glm::vec3(column + 0.5f, row, 1.5f));
    if (c.Breaks) {
      // A bonus is named after its cell as column, row and depth, so the crate of {3} leaves
      // "AChest2_1_1".
      const std::string chest = "AChest" + std::to_string(column) + "_" + std::to_string(row) + "_1";
      EXPECT_EQ(t.L(column, row), (TMapCell{chest, cell::Chest, 0, {-1, -1}, true}));
      EXPECT_NE(t.g->Form.BonusGroup->FindChild(chest), nullptr);
      TSceneNode* boom = t.g->Form.EffectGroup->FindChild("ExploBox0");
      ASSERT_NE(boom, nullptr);
      EXPECT_EQ(boom->Material, "MatACrate");
      // Half a second outlasts the explosion. The node is hidden then, not freed, which is why the
      // pointer can still be read.
      t.RunFor(0.5);
      EXPECT_FALSE(boom->Visible);
    } else {
      EXPECT_EQ(t.L(column, row).Name, "ACrate");
      EXPECT_EQ(t.g->Form.EffectGroup->ChildCount(), 0);
    }
  }
}

// The stone falls from row 5 to row 1, four cells of which three count: one more than breaks a
// crate.
TEST_F(BlocksTest, AStoneNeverBreaksFromAFallAndAHardLandingShakesTheCamera) {
  Ground(2, 4);
  Ground(3, 0);
  TSceneNode& stone = *Put("AStone", cell::Stone, 2, 5);
  Push(stone, 1);
  ASSERT_TRUE(RunUntil([&] { return !Box(stone).Moving; }));
  EXPECT_EQ(Box(stone).FallCount, 3);
  EXPECT_TRUE(Box(stone).Intact);
  EXPECT_EQ(L(3, 1).Name, "AStone");
  EXPECT_TRUE(g->Ui.Camera.Shaking);

  const float y = g->Form.CameraTarget->Position.y;
  // The values are heights above the y saved before the first step, not differences between steps.
  // The shake ends with the fourth one.
  for (float expected : {0.03f, 0.01f, 0.02f, 0.02f}) {
    CameraShakeStep(*g);
    EXPECT_NEAR(g->Form.CameraTarget->Position.y - y, expected, 1e-6f);
  }
  EXPECT_FALSE(g->Ui.Camera.Shaking);
}

// What a strike does to a block with room below: it drops one counted cell.
// The hero's strike on a block with room below it.
void StrikeDrop(TRulesWorld& t, TSceneNode& stone) { DropStruckBox(*t.g, stone.Tag); }

TEST_F(BlocksTest, LandingOnABonusDoesNotShake) {
  Ground(3, 0);
  Put("AMush", cell::Mushroom, 3, 1);
  // Row 2 is left empty between the stone and the mushroom, so the stone drops one cell and comes
  // to rest on top of the bonus at y = 2.
  TSceneNode& stone = *Put("AStone", cell::Stone, 3, 3);
  StrikeDrop(*this, stone);
  ASSERT_TRUE(RunUntil([&] { return Box(stone).Motion == TBoxMotion::Still; }));
  EXPECT_EQ(stone.Position.y, 2.0f);
  EXPECT_FALSE(g->Ui.Camera.Shaking);
}

TEST(Blocks, AFallingBlockKillsTheHeroOrAMonsterBelow) {
  enum TVictim { Hero, Walker, EvilMushroom };
  for (TVictim victim : {Hero, Walker, EvilMushroom}) {
    SCOPED_TRACE(victim);
    TRulesWorld t;
    t.Ground(3, 0);
    TSceneNode& stone = *t.Put("AStone", cell::Stone, 3, 4);
    TSceneNode* monster = nullptr;
    if (victim == Hero) {
      t.PlaceHero(3, 1);
    } else {
      monster = &t.Monster("AMonster", victim == Walker ? cell::WalkingMonster : cell::EvilMushroom, 3, 1);
      // Both flags are set by hand so that the checks below can tell what the crushing clears:
      // HeroDoomed for either monster, MonsterNear only for the evil mushroom.
      t.W().HeroDoomed = true;  // the monster's blow was under way
      t.W().MonsterNear = true;
    }
    StrikeDrop(t, stone);
    ASSERT_TRUE(t.RunUntil([&] { return !t.Box(stone).Moving && t.Box(stone).Motion == TBoxMotion::Still; }));
    EXPECT_EQ(t.L(3, 1).Name, "AStone");
    if (victim == Hero) {
      EXPECT_EQ(t.W().HeroAction, maDead);
      EXPECT_EQ(t.g->Session.ScorePending, 0);
    } else {
      EXPECT_EQ(t.W().HeroAction, maWait);
      EXPECT_FALSE(monster->Visible);
      EXPECT_EQ(t.g->Session.ScorePending, 100);
      const TCreature& cr = t.W().Creatures[0];
      // The dead monster's record stays in the list, with its cell set to zeros, so Creatures[0]
      // is still valid here.
      EXPECT_EQ((TCellTriple{cr.X, cr.Y, cr.Z}), (TCellTriple{0, 0, 0}));
      EXPECT_FALSE(t.W().HeroDoomed);
      EXPECT_EQ(t.W().MonsterNear, victim != EvilMushroom);
      // The score floats up as one node per character, four for this text.
      EXPECT_EQ(t.g->Form.PointsGroup->ChildCount(), 4);  // "+100"
    }
  }
}

TEST_F(BlocksTest, ABlockPushedIntoASpringColumnRisesToItsTopAndCrushesOnTheWay) {
  Ground(2, 0);
  Ground(3, 0);
  // The column is written to the T grid alone, which leaves L free for the stone to be pushed in
  // and for its cells to be checked on the way up.
  for (int r = 1; r <= 4; ++r) T(3, r) = {"", cell::SpringColumn, -1, {-1, -1}, true};
  TSceneNode& stone = *Put("AStone", cell::Stone, 2, 1);
  TSceneNode& roller = Monster("ARoller", cell::RollingMonster, 3, 3);
  Push(stone, 1);
  // Stops one row into the rise: as in a fall, the cell just left is marked Leaving until the
  // block is clear of it.
  ASSERT_TRUE(RunUntil([&] { return Box(stone).Y == 2; }));
  EXPECT_EQ(L(3, 1).Kind, cell::Leaving);
  ASSERT_TRUE(RunUntil([&] { return !Box(stone).Moving; }));
  EXPECT_EQ(Box(stone).Y, 4);
  EXPECT_EQ(stone.Position.y, 4.0f);
  EXPECT_EQ(L(3, 4).Name, "AStone");
  // The cells below the top must be wholly empty, including row 3, where the roller was crushed.
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(L(3, r), TMapCell{}) << r;
  EXPECT_FALSE(roller.Visible);
  EXPECT_EQ(g->Session.ScorePending, 100);
  // Rising three rows adds nothing to the count that breaks crates.
  EXPECT_EQ(Box(stone).FallCount, 0);
  // It stays there, held by the column.
  RunFor(1.0);
  EXPECT_EQ(stone.Position.y, 4.0f);
}

TEST(Blocks, CreateBonusMakesEveryContent) {
  // Type is the content number a crate carries. Types 6 to 8 are one key in three colours, with
  // Param 1 to 3 matching the door material. Bonuses standing in the grid carry their cell in the
  // name, while the two that become creatures carry a running number.
  struct TCase {
    int Type;
    const char* Name;
    int Kind;       // of the LevelMap cell afterwards
    int Param;
    int Mesh;
    const char* Material;  // as built; "" for a random shade
    float Scale;
    bool Monster;
  };
  const TCase cases[] = {
      {1, "AMush4_2_1", cell::Mushroom, 0, 23, "", 0.0255f, false},
      {2, "AChest4_2_1", cell::Chest, 0, 46, "Chest", 0.0255f, false},
      {3, "ALife4_2_1", cell::ExtraLife, 0, 47, "Life", 0.0255f, false},
      {4, "ARAM0", cell::RunningMushroom, 0, 37, "", 0.0255f, false},
      // An evil mushroom sleeps disguised and keeps out of the grid.
      {5, "AEvilMush0", cell::Empty, -1, 23, "", 0.0255f, true},
      {6, "AKey4_2_1", cell::Key, 1, 30, "Door01", 0.018f, false},
      {7, "AKey4_2_1", cell::Key, 2, 30, "Door02", 0.018f, false},
      {8, "AKey4_2_1", cell::Key, 3, 30, "Door03", 0.018f, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type);
    TRulesWorld t;
    CreateBonus(*t.g, {4, 2, 1}, c.Type);
    // Only the evil mushroom is looked for among the creatures. The running mushroom of type 4 has
    // a creature record too, as the last check of the loop shows, but its node hangs in the bonus
    // group.
    TSceneNode* group = c.Monster ? t.g->Form.CreatureGroup : t.g->Form.BonusGroup;
    TSceneNode* o = group->FindChild(c.Name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Position, glm::vec3(4.5f, 2.0f, 1.5f));
    EXPECT_EQ(o->Pitch, 90.0f);
    EXPECT_EQ(o->Scale.x, c.Scale);
    EXPECT_EQ(t.L(4, 2).Kind, c.Kind);
    EXPECT_EQ(t.L(4, 2).Param, c.Param);
    if (c.Kind != cell::Empty) {
      EXPECT_EQ(t.L(4, 2).Name, c.Name);
    }
    ASSERT_FALSE(t.W().SceneModels.empty());
    const TModel& m = t.W().SceneModels.back();
    EXPECT_EQ(m.Mesh, c.Mesh);
    // An empty material in the table means the shade is random, so there is nothing fixed to
    // compare.
    if (*c.Material) {
      EXPECT_EQ(m.Material, c.Material);
    }
    EXPECT_EQ(t.W().Creatures.size(), c.Type == 4 || c.Type == 5 ? 1u : 0u);
  }
  // Numbers outside 1 to 8 make nothing, and neither does the valid type 2 when its cell lies off
  // the grid. The one empty model list proves both calls.
  for (int nothing : {0, 9, -1}) {
    TRulesWorld t;
    CreateBonus(*t.g, {4, 2, 1}, nothing);
    CreateBonus(*t.g, {4, 50, 1}, 2);  // outside the grid
    EXPECT_EQ(t.L(4, 2), TMapCell{});
    EXPECT_TRUE(t.W().SceneModels.empty());
  }
}

TEST_F(BlocksTest, AStruckStoneExplodesOnceAndHidesForGood) {
  TSceneNode& a = *Put("AStoneA", cell::Stone, 2, 1);
  TSceneNode& b = *Put("AStoneB", cell::Stone, 5, 1);
  ExplodeStone(*g, a.Tag, 2.5f, 1.0f, 1.5f);
  ExplodeStone(*g, b.Tag, 5.5f, 1.0f, 1.5f);
  // A reference, not a copy: the loop after the second RunFor must see the poses as they stand
  // then. Finished blasts keep their records.
  const std::vector<TBlast>& blasts = W().Blasts;
  ASSERT_EQ(blasts.size(), 2u);
  EXPECT_EQ(blasts[1].Position, glm::vec3(5.5f, 1.0f, 1.5f));
  EXPECT_EQ(blasts[1].Pose.FrameInterval, 100);
  // The record changes at once, while the stone's node is hidden only when the view next follows
  // the world, so Visible is checked after a frame.
  EXPECT_FALSE(W().Boxes[static_cast<size_t>(a.Tag)].Intact);
  // After the frame the view shows both blasts where they are, and not the stones.
  RunFor(0.02);
  TSceneNode& effects = *g->Form.EffectGroup;
  ASSERT_EQ(effects.ChildCount(), 2);
  EXPECT_EQ(effects.Child(0).Name, "ExploBox0");
  EXPECT_EQ(effects.Child(1).Position, glm::vec3(5.5f, 1.0f, 1.5f));
  EXPECT_TRUE(effects.Child(1).Visible);
  EXPECT_FALSE(a.Visible);
  EXPECT_FALSE(b.Visible);
  // No bonus from a stone, whatever its cell says.
  EXPECT_EQ(g->Form.BonusGroup->ChildCount(), 0);
  RunFor(0.3);
  for (const TBlast& blast : blasts) EXPECT_EQ(blast.Pose.Mode, TAnimationMode::None);
  EXPECT_FALSE(effects.Child(0).Visible);
  EXPECT_FALSE(effects.Child(1).Visible);
}

// --- Plates and gates, in a level read by the real loader ---

class GateLevel : public ::testing::Test, public TRulesWorld {
 public:
  void SetUp() override {
    test::TLevelText l;
    l.Header = "9 9 0 8 1";
    l.Counters = "0 0 0";
    // The stone rests on GroundA at (4, 2), one row above the plate at (5, 1), so one push to the
    // right drops it onto the plate. The plate's line ends in 7 1, the cell of the gate it works.
    l.Grid = {"4 1 1 GroundA 1 -1 -1 -1", "5 0 1 GroundB 1 -1 -1 -1", "6 0 1 GroundC 1 -1 -1 -1",
              "7 0 1 GroundD 1 -1 -1 -1", "4 2 1 AStone 3 -1 -1 -1",   "5 1 1 APlate 34 -1 7 1",
              "7 1 1 AGate 33 -1 -1 -1"};
    l.Models = {"AStone 3 10 Stone", "APlate 34 11 Plate", "AGate 33 12 Gate"};
    l.Placements = {"AStone 4.5 2 1.5 1 0 0", "APlate 5.5 1 1.5 1 0 0", "AGate 7.5 1 1.5 1 0 0"};
    g.WriteFile("Levels/gate.vkl", l.Text());
    LoadLevel(*g, "gate.vkl", -1);
    ASSERT_TRUE(g.Boxes.Shown.empty());
    SetGameState(*g, TGameState::Game);
    stone = Find("AStone");
    plate = Find("APlate");
    gate = Find("AGate");
    ASSERT_TRUE(stone && plate && gate);
    AddAnimation(*gate, "BOTH_CLOSED", 0, 1);
    AddAnimation(*gate, "BOTH_OPEN", 10, 14);
    AddAnimation(*gate, "BOTH_OPENED", 15, 16);
    // The closing range must contain frame 37, the one at which the gate strikes.
    AddAnimation(*gate, "BOTH_CLOSE", 30, 45);
    AddAnimation(*plate, "BOTH_DOWN", 0, 3);
    AddAnimation(*plate, "BOTH_UP", 4, 7);
    // Hands the ranges to the world under the mesh number of each furniture record, so it has to
    // follow the AddAnimation calls that fill the lists.
    for (const TSceneNode* o : {gate, plate}) KeepAnimations(W(), FurnitureOf(*g, *o)->Mesh, o->Actor.Animations);
  }

  void PressWithTheStone() {
    Push(*stone, 1);
    ASSERT_TRUE(RunUntil([&] { return !Box(*stone).Moving; }));
  }
  // The push off the plate, and the plate's release when the hero's push ends.
  void PushOffThePlate() {
    Push(*stone, 1);
    ASSERT_TRUE(RunUntil([&] { return !Box(*stone).Moving; }));
    // The release writes the plate back over whatever L(5, 1) holds, so the stone must first have
    // come to rest in column 6.
    ReleasePlate(*g, 5, 1, 1);
  }

  TSceneNode* stone = nullptr;
  TSceneNode* plate = nullptr;
  TSceneNode* gate = nullptr;
};

TEST_F(GateLevel, ABlockFallsIntoAPlateSlowlyAndOpensTheGate) {
  Push(*stone, 1);
  ASSERT_TRUE(RunUntil([&] { return Box(*stone).Y == 1; }));
  // While pressed, the plate's cell is kept in T and the stone takes its place in L. The opened
  // gate cell moves to T in the same way.
  EXPECT_EQ(T(5, 1).Name, "APlate");
  EXPECT_EQ(T(5, 1).Kind, cell::Plate);
  EXPECT_EQ(L(5, 1).Name, "AStone");
  EXPECT_EQ(L(5, 2).Kind, cell::Leaving);
  EXPECT_TRUE(Box(*stone).OnPlate);
  // Only the gate's lowest cell opens.
  EXPECT_EQ(T(7, 1).Name, "AGate");
  EXPECT_EQ(L(7, 1), TMapCell{});
  // The level text names only the gate's cell at row 1; the loader has filled the one above it.
  EXPECT_EQ(L(7, 2).Kind, cell::Gate);
  EXPECT_EQ(gate->Actor.Animation, "BOTH_OPEN");

  const float y = stone->Position.y;
  RunFor(0.5);
  // 0.5 s at 1.1 cells per second is 0.55 of a cell. The whole cell takes about 0.9 s, so the
  // stone must still be moving here.
  EXPECT_NEAR(y - stone->Position.y, 0.55f, 0.03f);  // 1.1 cells per second
  EXPECT_TRUE(Box(*stone).Moving);
  ASSERT_TRUE(RunUntil([&] { return !Box(*stone).Moving; }));
  EXPECT_EQ(stone->Position.y, 1.0f);
  EXPECT_EQ(L(5, 2), TMapCell{});
  EXPECT_FALSE(g->Ui.Camera.Shaking);  // a plate is no hard ground
  EXPECT_EQ(Box(*stone).FallCount, 0);
  EXPECT_EQ(gate->Actor.Animation, "BOTH_OPENED");
  EXPECT_EQ(gate->Actor.Mode, TAnimationMode::Loop);
  EXPECT_EQ(plate->Actor.Animation, "BOTH_DOWN");
  EXPECT_EQ(plate->Actor.Mode, TAnimationMode::None);
  // A block resting in a pressed plate goes no further, even with room below.
  ClearCell(W(), {5, 0, 1});
  RunFor(0.5);
  EXPECT_EQ(Box(*stone).Y, 1);
}

// The block is pushed off the plate with the victim standing in the open gate.
void GateComesDownOn(GateLevel& t, bool hero) {
  // The order matters: the stone opens the gate, the victim is then put in the free cell, and only
  // the push off starts the closing.
  t.PressWithTheStone();
  TSceneNode* walker = nullptr;
  if (hero) {
    t.PlaceHero(7, 1);
  } else {
    walker = &t.Monster("AWalker", cell::WalkingMonster, 7, 1);
  }
  auto struck = [&] { return hero ? t.W().HeroAction == maDead : !walker->Visible; };
  t.PushOffThePlate();
  EXPECT_EQ(t.L(5, 1).Name, "APlate");
  EXPECT_EQ(t.T(5, 1), TMapCell{});
  EXPECT_EQ(FurnitureOf(*t.g, *t.plate)->Pose.Animation, "BOTH_UP");
  // The grid shuts at once, while the bars are still up: a hero or monster in the cell does not
  // hold the gate open as a crate in L does.
  EXPECT_EQ(t.L(7, 1).Name, "AGate");
  EXPECT_EQ(t.L(7, 1).Kind, cell::Gate);
  EXPECT_EQ(FurnitureOf(*t.g, *t.gate)->Pose.Animation, "BOTH_CLOSE");

  // One model frame per tick: nothing happens before the bars come down.
  while (t.gate->Actor.CurrentFrame < 36) {
    ASSERT_FALSE(struck()) << t.gate->Actor.CurrentFrame;
    t.Tick(0.081);
  }
  // The loop checks before each tick and so covers the frames below 36. This covers 36 itself, and
  // the next tick must reach 37 and strike.
  EXPECT_FALSE(struck());
  t.Tick(0.081);
  EXPECT_EQ(t.gate->Actor.CurrentFrame, 37);
  EXPECT_TRUE(struck());
  EXPECT_EQ(t.g->Session.ScorePending, hero ? 0 : 100);
  ASSERT_TRUE(t.RunUntil([&] { return t.gate->Actor.Animation == "BOTH_CLOSED"; }));
  // Once shut, the gate has neither a striking frame nor a follow-up left, so it cannot strike
  // again by itself.
  EXPECT_FALSE(FurnitureOf(*t.g, *t.gate)->CrushesAtFrame);
  EXPECT_EQ(FurnitureOf(*t.g, *t.gate)->AtEnd, TFurnitureEnd::Nothing);
}

TEST_F(GateLevel, TheClosingGateKillsTheHeroAtFrame37) { GateComesDownOn(*this, true); }

TEST_F(GateLevel, TheClosingGateKillsAMonsterAtFrame37) { GateComesDownOn(*this, false); }

TEST_F(GateLevel, TheGateStaysOpenWhileSomethingStandsInIt) {
  PressWithTheStone();
  const TMapCell crate{"ACrate", cell::Crate, -1, {-1, -1}, true};
  // Writing the cell is enough to block the gate, with no box record behind it. The plate still
  // comes up, but the gate's cell stays in T and the open animation goes on.
  L(7, 1) = crate;
  PushOffThePlate();
  EXPECT_EQ(L(5, 1).Name, "APlate");
  EXPECT_EQ(L(7, 1), crate);
  EXPECT_EQ(T(7, 1).Name, "AGate");
  EXPECT_EQ(gate->Actor.Animation, "BOTH_OPENED");
}

TEST_F(BlocksTest, PlatesWithoutObjectsStillSaveTheirCellAndGatesWithoutObjectsStayShut) {
  const TMapCell plateCell{"APlate", cell::Plate, -1, {7, 1}, true};
  L(5, 1) = plateCell;
  L(7, 1) = {"AGate", cell::Gate, -1, {-1, -1}, true};
  // With no nodes or furniture in the world, the plate's cell is still saved to T, but the gate
  // its link names keeps its cell in L.
  PressPlate(*g, 5, 1, 1);
  EXPECT_EQ(T(5, 1), plateCell);
  EXPECT_EQ(L(7, 1).Kind, cell::Gate);
  EXPECT_EQ(T(7, 1), TMapCell{});
  // Stands for the block that pressed the plate; the release overwrites it with the saved cell and
  // empties T.
  L(5, 1) = {"AStone", cell::Stone, -1, {-1, -1}, true};
  ReleasePlate(*g, 5, 1, 1);
  EXPECT_EQ(L(5, 1), plateCell);
  EXPECT_EQ(T(5, 1), TMapCell{});
  EXPECT_EQ(L(7, 1).Kind, cell::Gate);
  // Releasing a plate that is not pressed changes nothing; a link off the grid is ignored.
  ReleasePlate(*g, 5, 1, 1);
  EXPECT_EQ(L(5, 1), plateCell);
  L(2, 1) = {"AFar", cell::Plate, -1, {60, -3}, true};
  PressPlate(*g, 2, 1, 1);
  ReleasePlate(*g, 2, 1, 1);
  EXPECT_EQ(L(2, 1).Name, "AFar");
}

}  // namespace
}  // namespace ug
