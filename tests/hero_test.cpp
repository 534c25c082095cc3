// The hero's moves and actions in small levels, driven through HeroMove and the cadencer.
#include <gtest/gtest.h>

#include "rules/HeroActions.h"
#include "rules/HeroMove.h"
#include "rules/SceneRestart.h"
#include "support/Scenario.h"

namespace ug {
namespace {

using test::TScenario;

constexpr char Flat[] = R"(
layer 1:
  ..........
  ...@......
  ##########
)";

TEST(HeroMoves, TurnsTakeTheirTimeAndASecondPressSteps) {
  TScenario s(Flat);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Left));  // facing the camera: a quarter turn
  EXPECT_EQ(s.World().HeroAction, maRollLeft);
  EXPECT_EQ(s.World().HeroX, 3);
  s.Run(0.16);
  EXPECT_EQ(s.World().HeroAction, maRollLeft);
  s.Run(0.02);  // 0.18 s: 90 degrees at 500 a second
  EXPECT_EQ(s.World().HeroAction, maWait);
  EXPECT_FLOAT_EQ(s.Hero().Roll(), -90.0f);
  EXPECT_EQ(s.World().HeroFacing, 1);

  // Facing left, right is a half turn: 0.36 s, ending exactly at +90.
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  s.Run(0.34);
  EXPECT_EQ(s.World().HeroAction, maRollRight);
  s.Run(0.02);
  EXPECT_EQ(s.World().HeroAction, maWait);
  EXPECT_FLOAT_EQ(s.Hero().Roll(), 90.0f);
  EXPECT_EQ(s.World().HeroFacing, 2);

  // Now a press steps: the cell changes at once, the actor follows at 3 cells a second.
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_EQ(s.World().HeroX, 4);
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Right));  // busy: refused
  s.Run(0.2);
  EXPECT_NEAR(s.Hero().Position.x, 3.5f + 0.6f, 0.07f);
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_FLOAT_EQ(s.Hero().Position.x, 4.5f);
  // Every accepted input was recorded.
  std::string letters;
  for (const auto& step : s.World().ReplaySteps) letters += step.Letter;
  EXPECT_EQ(letters, "lrr");
}

TEST(HeroMoves, AStepOverAGapFallsAfterHalfACellAndKeepsFalling) {
  TScenario s(R"(
layer 1:
  .......
  .@.....
  ##.....
  .......
  .......
  #######
)");
  s.World().HeroFacing = 2;
  s.Hero().SetRoll(90.0f);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_EQ(s.World().HeroX, 2);
  EXPECT_EQ(s.World().HeroY, 3);  // the step already goes one row down
  s.Run(0.1);  // 0.3 cells: still level
  EXPECT_FLOAT_EQ(s.Hero().Position.y, 4.0f);
  s.Run(0.1);  // past the edge: sinking
  EXPECT_LT(s.Hero().Position.y, 4.0f);
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_FALL");
  s.Run(3.0);
  EXPECT_EQ(s.World().HeroAction, maWait);
  EXPECT_EQ(s.World().HeroY, 1);  // fell cell by cell onto the ground
  EXPECT_FLOAT_EQ(s.Hero().Position.y, 1.0f);
  EXPECT_FLOAT_EQ(s.Hero().Position.x, 2.5f);
}

TEST(HeroMoves, ALandingPlaysOnceThenHeStandsAndHeMayMoveOnDuringIt) {
  // He starts over nothing and falls two rows.
  constexpr char Drop[] = R"(
layer 1:
  .......
  ...@...
  .......
  .......
  #######
)";
  TScenario s(Drop);
  s.Run(0.02);
  EXPECT_EQ(s.World().HeroAction, maFall);
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_EQ(s.World().HeroY, 1);
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_LAND");
  s.Run(0.1);
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_LAND");  // 8 frames of 30 ms
  s.Run(0.2);
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_STAY1");

  TScenario t(Drop);
  t.World().HeroFacing = 2;
  t.Hero().SetRoll(90.0f);
  t.Run(0.02);
  ASSERT_TRUE(t.RunUntilWaiting());
  ASSERT_TRUE(HeroMove(*t.Game, THeroInput::Right));
  EXPECT_EQ(t.World().HeroPose.Animation, "BOTH_RUN");
}

TEST(HeroMoves, PushesAndTheirRefusals) {
  TScenario s(R"(
layer 1:
  ...........
  .@S..SM.SS.
  ###########
)");
  s.World().HeroFacing = 2;
  s.Hero().SetRoll(90.0f);
  TSceneNode* stone = s.Stone(2, 1, 1);
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_EQ(s.World().HeroAction, maPushRight);
  // The stone's cell moves at once.
  EXPECT_EQ(s.World().LevelMap(3, 1, 1).Kind, cell::Stone);
  EXPECT_FALSE(s.World().LevelMap(2, 1, 1).Occupied);
  EXPECT_EQ(s.World().Boxes[static_cast<size_t>(stone->Tag)].X, 3);
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_FLOAT_EQ(s.Hero().Position.x, 2.5f);
  EXPECT_EQ(s.World().HeroX, 2);

  // Beyond the stone a bonus: refused, and nothing recorded.
  s.World().HeroX = 4;
  s.Hero().Position.x = 4.5f;
  const size_t recorded = s.World().ReplaySteps.size();
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_EQ(s.World().ReplaySteps.size(), recorded);
  // A stone that is still moving cannot be pushed again.
  s.World().HeroX = 7;
  s.Hero().Position.x = 7.5f;
  TSceneNode* other = s.Stone(8, 1, 1);
  ASSERT_NE(other, nullptr);
  s.World().Boxes[static_cast<size_t>(other->Tag)].Moving = true;
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Right));
  s.World().Boxes[static_cast<size_t>(other->Tag)].Moving = false;
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Right));  // the cell beyond is another stone
}

TEST(HeroMoves, AMonsterNearTheCellBeyondRefusesThePush) {
  TScenario s(R"(
layer 1:
  .......
  .@S....
  #######
)");
  s.World().HeroFacing = 2;
  TCreature monster;
  monster.Name = "AMonsterTest";
  monster.Kind = cell::WalkingMonster;
  monster.Position = {4.2f, 1.0f, 1.5f};  // 0.7 from the centre of (3, 1)
  s.World().Creatures.push_back(monster);
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Right));
  s.World().Creatures.back().Shown = false;
  EXPECT_TRUE(HeroMove(*s.Game, THeroInput::Right));
}

TEST(HeroMoves, SpringColumnFlightsAndItsTopCell) {
  TScenario s(R"(
layer 1:
  ......
  ......
  ......
  ..@...
  ..^...
  ######
param 2 1 1 = 4
)");
  TWorld& w = s.World();
  // The column covers rows 1 to 4; the hero stands in it at row 2 and does not fall.
  s.Run(0.5);
  EXPECT_EQ(w.HeroY, 2);
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_STAYAIR");
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Up));
  EXPECT_EQ(w.HeroAction, maFlyUp);
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_FLOAT_EQ(s.Hero().Position.y, 3.0f);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Up));
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_EQ(w.HeroY, 4);
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Up));  // above the column: no flying
  s.Run(0.5);
  EXPECT_EQ(w.HeroY, 4);  // the column holds him up at its top cell too
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Down));
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_EQ(w.HeroY, 3);
}

TEST(HeroMoves, ABodyFallsIntoAColumnsTopCellAndHovers) {
  TScenario s(R"(
layer 1:
  ..@...
  ......
  ......
  ......
  ..^...
  ######
param 2 1 1 = 3
)");
  s.Run(2.0);
  EXPECT_EQ(s.World().HeroY, 3);  // the column is rows 1 to 3
  EXPECT_EQ(s.World().HeroAction, maWait);
  EXPECT_FLOAT_EQ(s.Hero().Position.y, 3.0f);
}

TEST(HeroMoves, TunnelTurnsAwayJumpsAndComesOutAtItsLink) {
  TScenario s(R"(
layer 1:
  ..........
  T@....T#..
  ##########
link 0 1 1 -> 6 1
)");
  TWorld& w = s.World();
  // Turn and step left onto the tunnel mouth first.
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Left));
  ASSERT_TRUE(s.RunUntilWaiting());
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Left));
  ASSERT_TRUE(s.RunUntilWaiting());
  ASSERT_EQ(w.HeroX, 0);
  ASSERT_EQ(w.HeroY, 1);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Up));
  EXPECT_TRUE(w.HeroEntersTunnel);
  s.Run(0.2);  // a quarter turn away from the camera (he faced left), then the jump
  EXPECT_EQ(w.HeroAction, maJump);
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_JUMP");
  // The jump's teleport frame moves him to the link, facing the camera.
  s.Run(1.0);
  EXPECT_EQ(w.HeroX, 6);
  EXPECT_EQ(w.HeroY, 1);
  EXPECT_EQ(w.HeroAction, maWait);
  EXPECT_EQ(w.HeroFacing, 0);
  EXPECT_FLOAT_EQ(s.Hero().Roll(), 0.0f);
  EXPECT_EQ(s.Hero().Position, glm::vec3(6.5f, 1.0f, 1.5f));
}

TEST(HeroMoves, TheTunnelTurnEndsInTheJumpAtEveryFrameRate) {
  for (double fps : {50.0, 60.0, 30.0, 200.0}) {
    TScenario s(R"(
layer 1:
  .....
  .T@..
  #####
link 1 1 1 -> 3 1
)");
    s.World().HeroX = 1;
    s.Hero().Position.x = 1.5f;
    s.World().HeroFacing = 0;
    ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Up));
    s.Run(2.0, fps);
    EXPECT_EQ(s.World().HeroX, 3) << fps;
    EXPECT_EQ(s.World().HeroAction, maWait) << fps;
  }
}

TEST(HeroMoves, FallingIntoWaterKillsHalfACellIn) {
  TScenario s(R"(
layer 1:
  .....
  .@...
  ##~##
  #####
)");
  TWorld& w = s.World();
  s.Game->Session.Lives = 2;
  w.HeroFacing = 2;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_TRUE(w.HeroDoomed);
  EXPECT_FLOAT_EQ(w.HeroDoomY, 1.5f);  // half a cell below the water's top
  s.Run(0.3);
  EXPECT_EQ(w.HeroAction, maRunRight);
  s.Run(0.3);
  EXPECT_EQ(w.HeroAction, maDead);
  EXPECT_EQ((TCellTriple{w.HeroX, w.HeroY, w.HeroZ}), (TCellTriple{0, 0, 1}));
  // Five seconds later the level restarts with one life less.
  s.Run(4.0);
  EXPECT_EQ(w.HeroAction, maDead);
  s.Run(1.5);
  EXPECT_EQ(w.HeroAction, maWait);
  EXPECT_EQ(s.Game->Session.Lives, 1);
  EXPECT_EQ((TCellTriple{w.HeroX, w.HeroY, w.HeroZ}), (TCellTriple{1, 2, 1}));
  EXPECT_EQ(s.Hero().Material, "Ugrak");
}

TEST(HeroMoves, WithoutLivesDeathEndsTheGame) {
  TScenario s(Flat);
  s.Game->Session.Lives = 0;
  StartHeroDeath(*s.Game);
  s.Run(6.0);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::GameOver);
}

TEST(HeroMoves, RestartOnlyWhileWaitingOrDead) {
  TScenario s(Flat);
  TWorld& w = s.World();
  s.Game->Session.Lives = 3;
  w.HeroFacing = 2;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  RestartLevel(*s.Game);  // mid-step: nothing happens
  EXPECT_EQ(s.Game->Session.Lives, 3);
  EXPECT_EQ(w.HeroX, 4);
  ASSERT_TRUE(s.RunUntilWaiting());
  RestartLevel(*s.Game);
  EXPECT_EQ(s.Game->Session.Lives, 2);
  EXPECT_EQ(w.HeroX, 3);
  EXPECT_TRUE(w.ReplaySteps.empty());
}

TEST(HeroMoves, StrikeDropsAStoneIntoTheGapBelowIt) {
  TScenario s(R"(
layer 1:
  .....
  .@...
  ##S..
  ##.##
  #####
)");
  TWorld& w = s.World();
  EXPECT_FALSE(HeroMove(*s.Game, THeroInput::Strike));  // facing the camera: no strike
  w.HeroFacing = 2;
  s.Hero().SetRoll(90.0f);
  TSceneNode* stone = s.Stone(2, 2, 1);
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Strike));
  EXPECT_EQ(w.KickTarget, stone->Tag);
  EXPECT_EQ(w.HeroPose.Animation, "BOTH_BLOW");
  s.Run(0.2);  // frame 127 is 7 frames of 20 ms in
  const TBox& b = w.Boxes[static_cast<size_t>(stone->Tag)];
  EXPECT_EQ(b.Y, 1);
  EXPECT_EQ(b.FallCount, 1);
  EXPECT_EQ(w.LevelMap(2, 1, 1).Kind, cell::Stone);
  EXPECT_FALSE(w.LevelMap(2, 2, 1).Occupied);
  ASSERT_TRUE(s.RunUntilWaiting());  // the strike animation's end
  EXPECT_EQ(s.Hero().Actor.Animation, "BOTH_STAY1");
}

TEST(HeroMoves, StrikeBreaksAStoneThatCannotFall) {
  TScenario s(R"(
layer 1:
  .....
  .@...
  ##S##
  #####
)");
  TWorld& w = s.World();
  w.HeroFacing = 2;
  TSceneNode* stone = s.Stone(2, 1, 1);
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Strike));
  s.Run(0.2);
  EXPECT_FALSE(w.Boxes[static_cast<size_t>(stone->Tag)].Intact);
  EXPECT_FALSE(w.LevelMap(2, 1, 1).Occupied);
}

TEST(HeroMoves, ADoorOpensWithItsKeyInTheSameStep) {
  TScenario s(R"(
layer 1:
  .......
  @K.D...
  #######
)");
  TWorld& w = s.World();
  w.HeroFacing = 2;
  s.Hero().SetRoll(90.0f);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));  // onto the key: taken as the step starts
  EXPECT_EQ(w.Inventory.KeyCode, 1);
  ASSERT_TRUE(s.RunUntilWaiting());
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  ASSERT_TRUE(s.RunUntilWaiting());
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));  // the door opens and he walks into its cell
  EXPECT_EQ(w.HeroX, 3);
  EXPECT_EQ(w.Inventory.KeyCode, -1);
  EXPECT_FALSE(w.LevelMap(3, 1, 1).Occupied);

  TScenario locked(R"(
layer 1:
  .......
  ..@D...
  #######
)");
  locked.World().HeroFacing = 2;
  EXPECT_FALSE(HeroMove(*locked.Game, THeroInput::Right));  // no key: refused
  EXPECT_EQ(locked.World().LevelMap(3, 1, 1).Kind, cell::Door);
}

TEST(HeroMoves, SteppingOffABridgePlankDropsIt) {
  TScenario s(R"(
layer 1:
  .....
  .@...
  #_###
)");
  s.World().HeroFacing = 2;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_FALSE(s.World().LevelMap(1, 0, 1).Occupied);
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_EQ(s.World().HeroY, 1);  // he walked on: the plank was behind him
}

// A stone pushed into a plate presses it and opens the gate; pushed off again, the hero
// rides the plate up and the gate closes.
constexpr char PlateLevel[] = R"(
layer 1:
  .......
  .......
  @S.....
  #.P..G.
  #######
link 2 1 1 -> 5 1
)";

TEST(HeroMoves, PushOffAPressedPlateRidesItUp) {
  TScenario s(PlateLevel);
  TWorld& w = s.World();
  w.HeroFacing = 2;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  s.Run(3.0);  // the stone sinks slowly into the plate; the hero drops beside it
  ASSERT_EQ(w.HeroAction, maWait);
  ASSERT_EQ((TCellTriple{w.HeroX, w.HeroY, w.HeroZ}), (TCellTriple{1, 1, 1}));
  EXPECT_EQ(w.TriggerMap(2, 1, 1).Kind, cell::Plate);
  EXPECT_EQ(w.LevelMap(2, 1, 1).Kind, cell::Stone);
  EXPECT_FALSE(w.LevelMap(5, 1, 1).Occupied);  // the gate is open

  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_EQ(w.HeroY, 2);  // he will end on the plate
  EXPECT_TRUE(w.HeroRidesPlate);
  EXPECT_FALSE(w.HeroDoomed);
  s.Run(0.7);
  EXPECT_EQ(w.HeroAction, maUp);
  EXPECT_EQ(w.LevelMap(2, 1, 1).Kind, cell::Plate);  // the plate is back
  ASSERT_TRUE(s.RunUntilWaiting());
  EXPECT_FLOAT_EQ(s.Hero().Position.y, 2.0f);
  EXPECT_EQ(w.LevelMap(5, 1, 1).Kind, cell::Gate);  // and the gate shut
}

TEST(HeroMoves, ARisingPlateCrushesTheHeroUnderSomething) {
  TScenario s(PlateLevel);
  TWorld& w = s.World();
  w.HeroFacing = 2;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  s.Run(3.0);
  w.LevelMap(2, 2, 1) = {"ALid", cell::Block, -1, {-1, -1}, true};  // something above the plate
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_TRUE(w.HeroDoomed);
  s.Run(1.5);
  EXPECT_EQ(w.HeroAction, maDead);
}

TEST(HeroMoves, AStoneStruckIntoAPlatePressesIt) {
  TScenario s(R"(
layer 1:
  ......
  ......
  .@....
  ##S...
  ##P#G#
link 2 0 1 -> 4 0
)");
  TWorld& w = s.World();
  w.HeroFacing = 2;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Strike));
  s.Run(0.2);
  EXPECT_EQ(w.TriggerMap(2, 0, 1).Kind, cell::Plate);  // the plate is kept, pressed
  EXPECT_EQ(w.LevelMap(2, 0, 1).Kind, cell::Stone);
  EXPECT_FALSE(w.LevelMap(4, 0, 1).Occupied);  // its gate opened
}

TEST(HeroMoves, CellTestsAtTheGridsEdgeSeeSolidGround) {
  TScenario s(Flat);
  EXPECT_FALSE(TestCell(*s.Game, -1, 1, 1, ctWalk));
  EXPECT_FALSE(TestCell(*s.Game, 3, -1, 1, ctFall));
  EXPECT_TRUE(TestCell(*s.Game, 3, -1, 1, ctLanding));
  EXPECT_FALSE(TestCell(*s.Game, 50, 1, 1, ctStoneFree));
}

}  // namespace
}  // namespace ug
