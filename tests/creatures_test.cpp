// The five creatures in small levels: their steps, what they refuse, how they strike, wake,
// flee, drown and are crushed, and that a recorded game replays to the same end.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/Creatures.h"
#include "replay/Replay.h"
#include "rules/HeroMove.h"
#include "rules/SceneRestart.h"
#include "support/Scenario.h"

namespace ug {
namespace {

using test::TScenario;

TSceneNode& MonsterNamed(TScenario& s, const std::string& name) {
  TSceneNode* o = s.Game->Form.CreatureGroup->FindChild(name);
  if (o == nullptr) throw std::runtime_error("no monster " + name);
  return *o;
}

TSceneNode& BonusNamed(TScenario& s, const std::string& name) {
  TSceneNode* o = s.Game->Form.BonusGroup->FindChild(name);
  if (o == nullptr) throw std::runtime_error("no bonus " + name);
  return *o;
}

TCreature& RecordOf(TScenario& s, const TSceneNode& o) {
  return s.World().Creatures.at(static_cast<size_t>(o.Tag));
}

// The letters a creature kind recorded, in order.
std::string Letters(const TWorld& w, int kind) {
  std::string letters;
  for (const TReplay& step : w.ReplaySteps) {
    if (step.Kind == kind) letters += step.Letter;
  }
  return letters;
}

// Runs frame by frame until done holds; false when it never did within seconds.
bool RunUntil(TScenario& s, const std::function<bool()>& done, double seconds = 5.0) {
  for (int i = 0; i < static_cast<int>(seconds * 50.0); ++i) {
    if (done()) return true;
    s.Run(0.02);
  }
  return done();
}

void FaceRight(TScenario& s) {
  s.World().HeroFacing = 2;
  s.Hero().SetRoll(90.0f);
}

TEST(RollingMonster, TurnsThenRollsRecordingBothStepsAndTurnsHalfAboutFromTheOtherSide) {
  TScenario s(R"(
layer 1:
  #######
  #r..#@#
  #######
)");
  TSceneNode& roller = MonsterNamed(s, "ARoller1x1x1");
  const TWorld& w = s.World();
  // Walled in above, below and to the left, it can only go right: first a quarter turn.
  ASSERT_TRUE(RunUntil(s, [&] { return RecordOf(s, roller).State == csTurnRight; }));
  EXPECT_EQ(RecordOf(s, roller).X, 1);  // a turn does not move it
  ASSERT_TRUE(RunUntil(s, [&] { return Letters(w, cell::RollingMonster).size() == 2; }, 1.0));
  // The move followed in the frame the turn ended, as a second recorded step.
  for (const TReplay& step : w.ReplaySteps) {
    if (step.Kind != cell::RollingMonster) continue;
    EXPECT_EQ(step.Name, "ARoller1x1x1");
    EXPECT_EQ(step.Letter, "r");
  }
  EXPECT_NEAR(w.ReplaySteps.back().Delay, 0.19, 0.021);  // 90 degrees at 500 a second
  EXPECT_FLOAT_EQ(roller.Roll(), 90.0f);
  EXPECT_EQ(RecordOf(s, roller).Side, 2);
  EXPECT_EQ(RecordOf(s, roller).State, csMoveRight);
  EXPECT_EQ(RecordOf(s, roller).X, 2);  // the cell changes when the move begins
  EXPECT_FLOAT_EQ(roller.Position.x, 1.5f);
  ASSERT_TRUE(RunUntil(s, [&] { return RecordOf(s, roller).State == csIdle; }, 1.0));
  EXPECT_FLOAT_EQ(roller.Position.x, 2.5f);  // 1.2 cells a second, snapped to the cell

  // Out of play nothing decides; asked to go left while facing right it turns by -180.
  SetGameState(*s.Game, TGameState::Console);
  const size_t recorded = w.ReplaySteps.size();
  ASSERT_TRUE(RollerStartStep(*s.Game, roller.Tag, 0));
  EXPECT_FLOAT_EQ(RecordOf(s, roller).TargetRoll, -90.0f);
  EXPECT_EQ(RecordOf(s, roller).State, csTurnLeft);
  s.Run(0.5);
  EXPECT_FLOAT_EQ(roller.Roll(), -90.0f);
  EXPECT_EQ(RecordOf(s, roller).Side, 1);
  EXPECT_EQ(RecordOf(s, roller).X, 2);  // outside play the turn is not followed by a move
  EXPECT_EQ(w.ReplaySteps.size(), recorded);
  // ...but the roller is not left without a handler: back in play it decides again.
  SetGameState(*s.Game, TGameState::Game);
  ASSERT_TRUE(RunUntil(s, [&] { return w.ReplaySteps.size() > recorded; }));
}

TEST(RollingMonster, NeverEntersAnOccupiedCellOrAnotherCreaturesCell) {
  TScenario s(R"(
layer 1:
  ######
  ##S###
  ##rr##
  ######
  @.....
)");
  TWorld& w = s.World();
  TSceneNode& a = MonsterNamed(s, "ARoller2x2x1");
  TSceneNode& b = MonsterNamed(s, "ARoller3x2x1");
  s.Run(2.0);
  // Boxed in by a wall, a stone, blocks and each other: neither ever moves.
  EXPECT_EQ(Letters(w, cell::RollingMonster), "");
  EXPECT_EQ(a.Position, glm::vec3(2.5f, 2.0f, 1.5f));
  EXPECT_EQ(b.Position, glm::vec3(3.5f, 2.0f, 1.5f));
  EXPECT_FALSE(w.LevelMap(3, 2, 1).Occupied);  // a roller keeps out of the grid

  const TCellTriple at{2, 2, 1};
  for (int code = 0; code <= 6; ++code) EXPECT_FALSE(RollerCanMove(*s.Game, at, a.Tag, code)) << code;
  ClearCell(w, {2, 3, 1});
  EXPECT_TRUE(RollerCanMove(*s.Game, at, a.Tag, 3));
  // Dead, the other roller sits at (0, 0): its cell frees, and it blocks (0, 0) instead.
  TCreature& dead = RecordOf(s, b);
  dead.X = dead.Y = dead.Z = 0;
  EXPECT_TRUE(RollerCanMove(*s.Game, at, a.Tag, 1));
  EXPECT_FALSE(RollerCanMove(*s.Game, {1, 0, 1}, a.Tag, 0));
  EXPECT_TRUE(RollerCanMove(*s.Game, {1, 0, 1}, b.Tag, 0));  // but not for itself
}

TEST(WalkingMonster, StrikesTheHeroWhoDiesWhenTheBlowLands) {
  TScenario s(R"(
layer 1:
  ....
  #@w#
  ####
)");
  TWorld& w = s.World();
  TSceneNode& walker = MonsterNamed(s, "AWalker2x1x1");
  // Whichever way it turns first, the wall turns it about to face the hero.
  ASSERT_TRUE(RunUntil(s, [&] { return RecordOf(s, walker).State == csBlow; }));
  EXPECT_EQ(RecordOf(s, walker).Side, 1);
  EXPECT_TRUE(w.HeroDoomed);
  EXPECT_EQ(w.HeroAction, maWait);  // doomed, not dead yet
  EXPECT_EQ(w.ReplaySteps.back().Kind, cell::WalkingMonster);
  EXPECT_EQ(w.ReplaySteps.back().Letter, "b");
  EXPECT_EQ(walker.Actor.Animation, "BOTH_BEAT");
  ASSERT_TRUE(RunUntil(s, [&] {
    const bool dead = w.HeroAction == maDead;
    EXPECT_TRUE(dead == (walker.Actor.CurrentFrame >= 28)) << walker.Actor.CurrentFrame;
    return dead;
  }, 1.0));
  EXPECT_EQ(walker.Actor.CurrentFrame, 28);
  // The blow over, it is idle again and walks at its own pace.
  ASSERT_TRUE(RunUntil(s, [&] { return RecordOf(s, walker).State != csBlow; }, 1.0));
  EXPECT_EQ(walker.Actor.FrameInterval, 70);
}

TEST(WalkingMonster, BreaksAWholeStoneInFrontAndTheHeroOnItFalls) {
  TScenario s(R"(
layer 1:
  ......
  ..@...
  #wS...
  ######
)");
  TWorld& w = s.World();
  TSceneNode& walker = MonsterNamed(s, "AWalker1x1x1");
  TSceneNode* stone = s.Stone(2, 1, 1);
  ASSERT_NE(stone, nullptr);
  const TBox& box = w.Boxes.at(static_cast<size_t>(stone->Tag));
  ASSERT_TRUE(RunUntil(s, [&] { return RecordOf(s, walker).State == csBlow; }));
  EXPECT_EQ(RecordOf(s, walker).TargetStone, "AStone2x1x1");
  EXPECT_FALSE(w.HeroDoomed);
  EXPECT_TRUE(w.LevelMap(2, 1, 1).Occupied);  // nothing breaks before the blow lands
  ASSERT_TRUE(RunUntil(s, [&] { return !box.Intact; }, 1.0));
  EXPECT_EQ(walker.Actor.CurrentFrame, 28);
  EXPECT_FALSE(w.LevelMap(2, 1, 1).Occupied);
  EXPECT_FALSE(stone->Visible);
  EXPECT_EQ(RecordOf(s, walker).TargetStone, "");
  EXPECT_EQ(w.HeroAction, maFall);
  EXPECT_EQ(w.HeroY, 1);
}

TEST(WalkingMonster, StepsOnlyOntoSafeFloorOrIntoASpringColumn) {
  TScenario s(R"(
layer 1:
  ........
  ........
  ........
  w.....@.
  ########
)");
  TWorld& w = s.World();
  const int walker = MonsterNamed(s, "AWalker0x1x1").Tag;
  struct TCase {
    int Floor;
    bool Occupied;
    bool Column;
    bool Steps;
  };
  const TCase cases[] = {
      {cell::Block, true, false, true},        {cell::Stone, true, false, true},
      {cell::Crate, true, false, true},        {cell::Support, true, false, true},
      {cell::Bridge, true, false, true},       {cell::Plate, true, false, true},
      {cell::Mushroom, true, false, false},    {7, true, false, false},
      {cell::Water, true, false, false},       {cell::Door, true, false, false},
      {cell::Key, true, false, false},         {cell::WalkingMonster, true, false, false},
      {cell::RunningMushroom, true, false, false}, {cell::EvilMushroom, true, false, false},
      {cell::Chest, true, false, false},       {cell::ExtraLife, true, false, false},
      {cell::RollingMonster, true, false, false},
      {cell::Empty, false, false, false},      // an edge
      {cell::Empty, false, true, true},        // into a spring column, floor or not
  };
  // From (2, 3) to the right: the destination (3, 3) stands on (3, 2).
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "floor " << c.Floor << (c.Column ? " in a column" : ""));
    w.LevelMap(3, 2, 1) = {"AFloor", c.Floor, -1, {-1, -1}, c.Occupied};
    w.TriggerMap(3, 3, 1).Kind = c.Column ? cell::SpringColumn : cell::Empty;
    EXPECT_EQ(WalkerCanMove(*s.Game, {2, 3, 1}, walker, 1), c.Steps);
  }
  // Nor into anything standing in the cell itself.
  w.LevelMap(3, 2, 1) = {"", cell::Block, -1, {-1, -1}, true};
  w.LevelMap(3, 3, 1) = {"", cell::Mushroom, -1, {-1, -1}, true};
  EXPECT_FALSE(WalkerCanMove(*s.Game, {2, 3, 1}, walker, 1));
}

TEST(ChasingMonster, RunsAtTheHeroInItsRowAndStopsBesideHim) {
  struct TCase {
    const char* What;
    const char* Level;
    int EndX;
    const char* Runs;
  };
  const TCase cases[] = {
      {"five columns away", R"(
layer 1:
  ........
  ........
  .c....@.
  ########
)", 5, "rrrr"},
      {"six columns away", R"(
layer 1:
  ........
  ........
  .c.....@
  ########
)", 1, ""},
      {"a low ceiling in the way", R"(
layer 1:
  ........
  ...#....
  .c....@.
  ########
)", 2, "r"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TScenario s(c.Level);
    TWorld& w = s.World();
    TSceneNode& chaser = MonsterNamed(s, "AChaser1x1x1");
    s.Run(4.0);
    EXPECT_EQ(RecordOf(s, chaser).X, c.EndX);
    EXPECT_FLOAT_EQ(chaser.Position.x, static_cast<float>(c.EndX) + 0.5f);
    EXPECT_EQ(Letters(w, cell::ChasingMonster), c.Runs);
    // It carries its grid cell along, so it blocks the hero like a wall.
    EXPECT_EQ(w.LevelMap(c.EndX, 1, 1).Name, "AChaser1x1x1");
    EXPECT_EQ(w.LevelMap(c.EndX, 1, 1).Kind, cell::ChasingMonster);
    EXPECT_TRUE(w.LevelMap(c.EndX, 1, 1).Occupied);
    if (c.EndX != 1) {
      EXPECT_FALSE(w.LevelMap(1, 1, 1).Occupied);
    }
    EXPECT_NE(w.HeroAction, maDead);
    if (*c.Runs != '\0') {
      // Back at rest, its pose is recorded as the evil mushroom's rest step.
      EXPECT_EQ(w.ReplaySteps.back().Kind, cell::EvilMushroom);
      EXPECT_EQ(w.ReplaySteps.back().Letter, "d");
      EXPECT_EQ(w.ReplaySteps.back().Name, "AChaser1x1x1");
    }
  }
}

TEST(EvilMushroom, AsleepItKillsOnContactAndDoesNotWakeUnderTheHero) {
  TScenario s(R"(
layer 1:
  ..@..
  .....
  ..e..
  #####
)");
  s.Run(2.0);  // the hero falls straight onto it
  EXPECT_EQ(s.World().HeroAction, maDead);
  EXPECT_EQ(s.Game->Form.CreatureGroup->FindChild("AMaskEvilDie0"), nullptr);
  EXPECT_EQ(Letters(s.World(), cell::EvilMushroom), "");
}

TEST(EvilMushroom, WakesOnlyWhereTheHeroStandsAndNotInTheFirstMoments) {
  struct TCase {
    int Dx, Dy;
    bool Wakes;
  };
  const TCase cases[] = {{2, 0, true}, {-2, 0, true}, {1, 1, true},   {-1, 1, true},
                         {3, 0, false}, {-3, 0, false}, {2, 1, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Dx << "," << c.Dy);
    // The mushroom at (4, 1); a block under the hero when he stands a row higher.
    std::string rows[] = {".........", ".........", "....e....", "#########"};
    rows[2 - c.Dy][static_cast<size_t>(4 + c.Dx)] = '@';
    if (c.Dy == 1) rows[2][static_cast<size_t>(4 + c.Dx)] = '#';
    std::string level = "layer 1:\n";
    for (const std::string& row : rows) level += "  " + row + "\n";
    TScenario s(level);
    TWorld& w = s.World();
    s.Run(0.28);
    EXPECT_EQ(Letters(w, cell::EvilMushroom), "");
    s.Run(0.06);
    TSceneNode* mask = s.Game->Form.CreatureGroup->FindChild("AMaskEvilDie0");
    ASSERT_EQ(mask != nullptr, c.Wakes);
    if (!c.Wakes) continue;
    ASSERT_FALSE(w.ReplaySteps.empty());
    const TReplay& woke = w.ReplaySteps.front();
    EXPECT_EQ(woke.Kind, cell::EvilMushroom);
    EXPECT_EQ(woke.Letter, "b");
    EXPECT_EQ(woke.Name, "AEvilMushroom4x1x1");
    EXPECT_FALSE(mask->Visible);
    EXPECT_FALSE(mask->FramesPlayedByOwner);  // it plays on as scenery, showing no record
    // The awake one has the sleeper's name and record, so later steps find it.
    TSceneNode& awake = MonsterNamed(s, "AEvilMushroom4x1x1");
    EXPECT_EQ(awake.Actor.Mesh, AwakeEvilMushroomMesh);
    EXPECT_EQ(awake.Material.rfind("EvilMush", 0), 0u) << awake.Material;
    EXPECT_EQ(awake.Tag, mask->Tag);
    EXPECT_TRUE(awake.FramesPlayedByOwner);
  }
}

TEST(EvilMushroom, AwakeItJumpsAtTheHeroOffTheLedgeAndFalls) {
  TScenario s(R"(
layer 1:
  ........
  #e.@....
  ##.#....
  ########
)");
  TWorld& w = s.World();
  ASSERT_TRUE(RunUntil(s, [&] { return Letters(w, cell::EvilMushroom) == "br"; }, 1.0));
  TSceneNode& jumper = MonsterNamed(s, "AEvilMushroom1x2x1");
  // The jump lands beside the hero in his row: he runs away from it.
  EXPECT_TRUE(w.MonsterNear);
  EXPECT_EQ(RecordOf(s, jumper).X, 2);
  EXPECT_EQ(jumper.Actor.Animation, "BOTH_JUMP");
  // No floor there: the fall follows the jump and is recorded too.
  s.Run(2.0);
  EXPECT_EQ(Letters(w, cell::EvilMushroom), "brf");
  EXPECT_EQ((TCellTriple{RecordOf(s, jumper).X, RecordOf(s, jumper).Y, RecordOf(s, jumper).Z}),
            (TCellTriple{2, 1, 1}));
  EXPECT_EQ(jumper.Position, glm::vec3(2.5f, 1.0f, 1.5f));
  EXPECT_NE(w.HeroAction, maDead);
}

TEST(RunningMushroom, FleesFromTheHeroUnlessAMonsterIsClose) {
  for (bool monster : {false, true}) {
    SCOPED_TRACE(monster ? "a monster beside it" : "alone");
    // The roller above the mushroom is boxed in and never moves.
    TScenario s(monster ? R"(
layer 1:
  ..###...
  ..#r#...
  .@.m....
  ########
)"
                        : R"(
layer 1:
  ........
  ........
  .@.m....
  ########
)");
    TWorld& w = s.World();
    TSceneNode& runner = BonusNamed(s, "ARunningMushroom3x1x1");
    s.Run(0.5);
    EXPECT_EQ(RecordOf(s, runner).X, 3);  // the hero is two cells away
    FaceRight(s);
    ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
    EXPECT_TRUE(w.MushroomAhead);
    s.Run(1.0);
    const int x = monster ? 3 : 4;
    EXPECT_EQ(RecordOf(s, runner).X, x);
    EXPECT_FLOAT_EQ(runner.Position.x, static_cast<float>(x) + 0.5f);
    // It carries its cell, where the hero would pick it up.
    EXPECT_EQ(w.LevelMap(x, 1, 1).Name, "ARunningMushroom3x1x1");
    EXPECT_EQ(w.LevelMap(x, 1, 1).Kind, cell::RunningMushroom);
    if (!monster) {
      EXPECT_FALSE(w.LevelMap(3, 1, 1).Occupied);
    }
    EXPECT_EQ(Letters(w, cell::RunningMushroom), monster ? "" : "rb");
    EXPECT_EQ(runner.Actor.Animation, "BOTH_SIT");
  }
}

TEST(RunningMushroom, CaughtAgainstAWallItIsEaten) {
  TScenario s(R"(
layer 1:
  .....
  .@m#.
  #####
)");
  TWorld& w = s.World();
  TSceneNode& runner = BonusNamed(s, "ARunningMushroom2x1x1");
  s.Run(0.5);
  EXPECT_EQ(RecordOf(s, runner).X, 2);  // nowhere to run
  EXPECT_EQ(Letters(w, cell::RunningMushroom), "");
  FaceRight(s);
  const int points = s.Game->Session.ScorePending + s.Game->Session.Score;
  const int hunger = w.HungerPending;
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  EXPECT_EQ(s.Game->Session.ScorePending + s.Game->Session.Score, points + 50);
  EXPECT_EQ(w.HungerPending, hunger + 60);
  EXPECT_FALSE(RecordOf(s, runner).Shown);
  EXPECT_EQ(RecordOf(s, runner).Doing, nullptr);
  EXPECT_EQ((TCellTriple{RecordOf(s, runner).X, RecordOf(s, runner).Y, RecordOf(s, runner).Z}),
            (TCellTriple{0, 0, 0}));
  EXPECT_FALSE(w.LevelMap(2, 1, 1).Occupied);
}

TEST(Creatures, DrownInWaterOrStandInItOverGround) {
  struct TCase {
    const char* What;
    const char* Level;
    const char* Name;
    bool Dies;
    int Points;
    TCellTriple End;       // where a survivor stands
    TCellTriple Water;     // the cell the creature fell into
    int WaterKindAfter;    // what that cell holds at the end
  };
  const TCase cases[] = {
      {"a walker into a cell of water", R"(
layer 1:
  ....@
  ..w..
  ##~##
  #####
)", "AWalker2x2x1", true, 100, {}, {2, 1, 1}, cell::Water},
      {"a chaser into deep water", R"(
layer 1:
  @....
  #.c..
  ##~##
  ##~##
  #####
)", "AChaser2x3x1", true, 10, {}, {2, 2, 1}, cell::Empty},
      {"a chaser into water over ground", R"(
layer 1:
  @....
  #.c..
  ##~##
  #####
)", "AChaser2x2x1", false, 0, {2, 1, 1}, {2, 1, 1}, cell::ChasingMonster},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TScenario s(c.Level);
    TWorld& w = s.World();
    TSceneNode& monster = MonsterNamed(s, c.Name);
    s.Run(2.0);
    const TCreature& r = RecordOf(s, monster);
    EXPECT_EQ(monster.Visible, !c.Dies);
    EXPECT_EQ(s.Game->Session.ScorePending + s.Game->Session.Score, c.Points);
    EXPECT_EQ(w.LevelMap(c.Water.X, c.Water.Y, c.Water.Z).Kind, c.WaterKindAfter);
    if (c.Dies) {
      EXPECT_EQ((TCellTriple{r.X, r.Y, r.Z}), (TCellTriple{0, 0, 0}));
      EXPECT_EQ(r.Doing, nullptr);
    } else {
      EXPECT_EQ((TCellTriple{r.X, r.Y, r.Z}), c.End);
      EXPECT_TRUE(r.Drowned);  // it stays marked, though it lives
      EXPECT_FLOAT_EQ(monster.Position.y, static_cast<float>(c.End.Y));
    }
  }
}

TEST(Creatures, AStoneFallingOnAChaserCrushesItAndTakesItsCell) {
  TScenario s(R"(
layer 1:
  ........
  .@S.....
  ###.....
  ........
  ...c....
  ########
)");
  TWorld& w = s.World();
  TSceneNode& chaser = MonsterNamed(s, "AChaser3x1x1");
  FaceRight(s);
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));  // the stone slides off the ledge and drops
  s.Run(3.0);
  EXPECT_FALSE(chaser.Visible);
  const TCreature& r = RecordOf(s, chaser);
  EXPECT_EQ(r.Doing, nullptr);
  EXPECT_EQ((TCellTriple{r.X, r.Y, r.Z}), (TCellTriple{0, 0, 0}));
  EXPECT_EQ(s.Game->Session.ScorePending + s.Game->Session.Score, 100);
  EXPECT_EQ(w.LevelMap(3, 1, 1).Kind, cell::Stone);  // the freed cell took the stone
  EXPECT_NE(w.HeroAction, maDead);
}

TEST(Creatures, PlayedStepsReachTheirFamilyByKindAndName) {
  TScenario s(R"(
layer 1:
  ##########
  #r#c.m..@#
  ##########
)");
  TWorld& w = s.World();
  SetGameState(*s.Game, TGameState::ViewReplay);
  TSceneNode& chaser = MonsterNamed(s, "AChaser3x1x1");
  TSceneNode& runner = BonusNamed(s, "ARunningMushroom5x1x1");
  TSceneNode& roller = MonsterNamed(s, "ARoller1x1x1");
  RecordOf(s, chaser).Pose.Animation = "BOTH_RUN";
  struct TCase {
    TReplay Step;
    bool Done;
    TSceneNode* Object;
    const char* Animation;  // what it shows afterwards, when it is a pose
    int Interval;
  };
  const TCase cases[] = {
      // The chaser's rest pose comes as the evil mushroom's, and plays at that pace.
      {{"AChaser3x1x1", cell::EvilMushroom, "d", 0}, true, &chaser, "BOTH_STAY", 400},
      {{"AChaser3x1x1", cell::ChasingMonster, "b", 0}, true, &chaser, "BOTH_SIT", 300},
      {{"ARunningMushroom5x1x1", cell::RunningMushroom, "b", 0}, true, &runner, "BOTH_SIT", 400},
      // The running mushroom is found among the bonuses only.
      {{"ARunningMushroom5x1x1", cell::ChasingMonster, "b", 0}, false, nullptr, nullptr, 0},
      {{"ARoller1x1x1", cell::RollingMonster, "f", 0}, false, nullptr, nullptr, 0},
      {{"ARoller1x1x1", cell::RollingMonster, "w", 0}, false, nullptr, nullptr, 0},
      {{"ANobody", cell::RollingMonster, "l", 0}, false, nullptr, nullptr, 0},
      {{"ARoller1x1x1", 99, "l", 0}, false, nullptr, nullptr, 0},
      {{"ARoller1x1x1", cell::RollingMonster, "u", 0}, true, nullptr, nullptr, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step.Name + " " + std::to_string(c.Step.Kind) + " " + c.Step.Letter);
    w.ReplaySteps = {c.Step};
    EXPECT_EQ(PlayStep(*s.Game, 0), c.Done);
    if (c.Object != nullptr) {
      EXPECT_EQ(RecordOf(s, *c.Object).Pose.Animation, c.Animation);
      EXPECT_EQ(RecordOf(s, *c.Object).Pose.FrameInterval, c.Interval);
    }
  }
  // The roller's "u" started a move up into the wall above it: playback does not ask
  // whether a step may be taken, it replays it.
  EXPECT_EQ(RecordOf(s, roller).State, csMoveUp);
  EXPECT_EQ(RecordOf(s, roller).Y, 2);
}

// A level with every kind of creature, the hero kept out of reach of the dangerous ones:
// rollers and a walker in closed rooms, an evil mushroom behind a wall that wakes, a
// running mushroom that flees toward a chasing monster and is eaten between them.
constexpr char Menagerie[] = R"(
layer 1:
  ########################
  #.....#.........#......#
  #..r..#...w.....#..r...#
  #.....###########......#
  #######..........#######
  #.e#@.m...c............#
  ########################
)";

// The hero turns right and walks right, once every half second, in a level restarted
// as after a death: the clock has run, so the recording's delays are measured from a
// step taken before (at time 0 a first step would leave the next one without a delay).
void PlayScript(TScenario& s, unsigned seed) {
  s.Run(0.1);
  RestartLevel(*s.Game);
  SetGameState(*s.Game, TGameState::Game);
  s.Game->Random.Seed(seed);
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 25 == 0 && frame / 25 >= 1 && frame / 25 <= 6) HeroMove(*s.Game, THeroInput::Right);
    s.Run(0.02);
  }
}

// Everything that shows where the creatures ended.
struct TEnd {
  std::vector<std::string> Creatures;
  std::vector<TMapCell> Grid;
  TCellTriple Hero;

  bool operator==(const TEnd&) const = default;
};

TEnd EndOf(TScenario& s) {
  TEnd end;
  const TWorld& w = s.World();
  for (const TCreature& c : w.Creatures) {
    TSceneNode* group = c.Kind == cell::RunningMushroom ? s.Game->Form.BonusGroup : s.Game->Form.CreatureGroup;
    const TSceneNode* o = group->FindChild(c.Name);
    end.Creatures.push_back(c.Name + " at " + std::to_string(c.X) + "," + std::to_string(c.Y) + "," +
                            std::to_string(c.Z) + " side " + std::to_string(c.Side) + " state " +
                            std::to_string(c.State) +
                            (o ? " pos " + std::to_string(o->Position.x) + "," + std::to_string(o->Position.y) +
                                     (o->Visible ? " shown" : " hidden")
                               : std::string(" no object")));
  }
  for (int y = 0; y <= w.MapMaxY; ++y) {
    for (int x = 0; x <= w.MapMaxX; ++x) end.Grid.push_back(w.LevelMap(x, y, 1));
  }
  end.Hero = {w.HeroX, w.HeroY, w.HeroZ};
  return end;
}

// Stops every decision and lets the motions under way come to rest.
TEnd SettleAndRead(TScenario& s) {
  SetGameState(*s.Game, TGameState::Console);
  s.Run(3.0);
  return EndOf(s);
}

TEST(Creatures, TheSameSeedAndInputsGiveTheSameGame) {
  TScenario first(Menagerie);
  TScenario second(Menagerie);
  PlayScript(first, 7);
  PlayScript(second, 7);
  const auto& a = first.World().ReplaySteps;
  const auto& b = second.World().ReplaySteps;
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Name, b[i].Name) << i;
    EXPECT_EQ(a[i].Kind, b[i].Kind) << i;
    EXPECT_EQ(a[i].Letter, b[i].Letter) << i;
    EXPECT_EQ(a[i].Delay, b[i].Delay) << i;
  }
  // Every family took part, and the hero ate the running mushroom.
  for (int kind : {cell::RollingMonster, cell::WalkingMonster, cell::ChasingMonster, cell::EvilMushroom,
                   cell::RunningMushroom}) {
    EXPECT_NE(Letters(first.World(), kind), "") << kind;
  }
  EXPECT_FALSE(BonusNamed(first, "ARunningMushroom6x1x1").Visible);
  EXPECT_NE(first.World().HeroAction, maDead);
  EXPECT_EQ(SettleAndRead(first), SettleAndRead(second));

  // Another seed makes other decisions.
  TScenario third(Menagerie);
  PlayScript(third, 8);
  std::string lettersA, lettersC;
  for (const TReplay& step : a) lettersA += step.Name + step.Letter;
  for (const TReplay& step : third.World().ReplaySteps) lettersC += step.Name + step.Letter;
  EXPECT_NE(lettersA, lettersC);
}

TEST(Creatures, APlaybackOfTheRecordedStepsEndsWhereTheGameDid) {
  TScenario s(Menagerie);
  PlayScript(s, 3);
  TWorld& w = s.World();
  ASSERT_NE(w.HeroAction, maDead);
  const TEnd played = SettleAndRead(s);
  const size_t steps = w.ReplaySteps.size();
  ASSERT_GT(steps, 20u);

  // Restart the level in playback and let the frame driver feed the steps back.
  SetGameState(*s.Game, TGameState::ViewReplay);
  ASSERT_EQ(w.HeroAction, maWait);
  RestartLevel(*s.Game);
  SetGameState(*s.Game, TGameState::ViewReplay);
  w.ReplayIndex = 0;
  w.ReplayRepeatsDone = 0;
  ASSERT_EQ(w.ReplaySteps.size(), steps);
  EXPECT_NE(EndOf(s), played);
  ASSERT_TRUE(RunUntil(s, [&] { return w.ReplayIndex >= static_cast<int>(steps); }, 20.0));
  EXPECT_EQ(w.ReplaySteps.size(), steps);  // nothing recorded while viewing
  const TEnd replayed = SettleAndRead(s);
  EXPECT_EQ(replayed.Creatures, played.Creatures);
  EXPECT_TRUE(replayed.Grid == played.Grid);
  EXPECT_EQ(replayed.Hero, played.Hero);
}

}  // namespace
}  // namespace ug
