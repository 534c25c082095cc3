// Taking moves back and making them again: the whole world goes back to the rest before
// each move, and a level finished after undos leaves a recording that plays to the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/MoveHistory.h"
#include "support/PlaysToExit.h"
#include "support/Scenario.h"
#include "platform/Input.h"
#include "ui/Dialogs.h"
#include "ui/Play.h"

namespace ug {
namespace {

using test::TScenario;

// What a player could tell apart at a rest.
std::string Moment(TScenario& s) {
  const TWorld& w = s.World();
  return std::to_string(w.HeroX) + "," + std::to_string(w.HeroY) + " f" + std::to_string(w.HeroFacing) + " stone " +
         std::to_string(w.Boxes.at(0).X) + " steps " + std::to_string(w.ReplaySteps.size()) + " hunger " +
         std::to_string(w.Hunger) + " t" + std::to_string(s.Game->Cadencer.CurrentTime);
}

bool Move(TScenario& s, THeroInput input) {
  if (!PlayerMove(*s.Game, input)) return false;
  const bool rested = s.RunUntilWaiting();
  s.Run(0.1);
  return rested;
}

TEST(MoveHistory, UndoGoesBackToTheRestBeforeEachMoveAndRedoMakesItAgain) {
  TScenario s(R"(
layer 1:
  ..........
  @..S....E.
  ##########
)");
  s.Run(0.1);
  std::vector<std::string> rests{Moment(s)};
  for (THeroInput input : {THeroInput::Right, THeroInput::Right, THeroInput::Right, THeroInput::Right}) {
    ASSERT_TRUE(Move(s, input));
    rests.push_back(Moment(s));
  }
  ASSERT_EQ(s.World().Boxes[0].X, 4) << "the last move pushed the stone";
  ASSERT_EQ(MovesMade(*s.Game), 4);

  // Backspace and Z take moves back; Y and Shift+Backspace make them again.
  for (int back = 3; back >= 0; --back) {
    PlayKey(*s.Game, back % 2 == 0 ? vk::Backspace : 'Z');
    EXPECT_EQ(Moment(s), rests[static_cast<size_t>(back)]);
    s.Run(0.1);
  }
  EXPECT_FALSE(UndoMove(*s.Game)) << "nothing before the first move";
  PlayKey(*s.Game, 'Y');
  EXPECT_EQ(Moment(s), rests[1]);
  s.Game.Input.Down.insert(vk::Shift);
  PlayKey(*s.Game, vk::Backspace);
  s.Game.Input.Down.clear();
  EXPECT_EQ(Moment(s), rests[2]);
  EXPECT_EQ(MovesMade(*s.Game), 2);

  // Play goes on from an undone moment as from the moment itself.
  s.Run(0.1);
  ASSERT_TRUE(Move(s, THeroInput::Right));
  ASSERT_TRUE(Move(s, THeroInput::Right));
  EXPECT_EQ(s.World().Boxes[0].X, 4);
  // A new move ends what could be made again; none is taken back while the hero is busy.
  ASSERT_TRUE(UndoMove(*s.Game));
  ASSERT_TRUE(PlayerMove(*s.Game, THeroInput::Left));
  EXPECT_FALSE(UndoMove(*s.Game));
  ASSERT_TRUE(s.RunUntilWaiting());
  s.Run(0.1);
  EXPECT_FALSE(RedoMove(*s.Game));
  EXPECT_TRUE(UndoMove(*s.Game));
}

TEST(MoveHistory, ALevelFinishedAfterUndosLeavesARecordingThatPlaysToTheExit) {
  constexpr char Walk[] = R"(
layer 1:
  ........
  @.S..E..
  ########
)";
  TScenario s(Walk);
  s.Run(0.1);
  using enum THeroInput;
  for (THeroInput input : {Right, Right, Right, Left, Left}) ASSERT_TRUE(Move(s, input));
  ASSERT_TRUE(UndoMove(*s.Game));
  ASSERT_TRUE(UndoMove(*s.Game));
  s.Run(0.7);  // a pause to think, which the recording keeps as a wait
  for (THeroInput input : {Right, Right, Right}) ASSERT_TRUE(Move(s, input));
  ASSERT_EQ(s.World().HeroX, 5);
  ASSERT_TRUE(PlayerMove(*s.Game, Up));
  s.Run(2.0);
  ASSERT_EQ(s.Game->Ui.CinemaNextState, TGameState::Complete);

  const std::vector<TReplay> steps = s.World().ReplaySteps;
  test::ExpectPlaysToTheExit(Walk, steps);
}

// After a death the player may take the fatal move back instead of starting over; either
// costs the life. With no life left the game is over as before.
TEST(MoveHistory, ADeathOffersToUndoTheFatalMove) {
  constexpr char Pit[] = R"(
layer 1:
  .........
  @......E.
  ###~#####
  #########
)";
  TScenario s(Pit);
  TGame& g = *s.Game;
  g.Session.Lives = 2;
  s.Run(0.1);
  auto moment = [&] {
    const TWorld& w = s.World();
    return std::to_string(w.HeroX) + "," + std::to_string(w.HeroY) + " f" + std::to_string(w.HeroFacing) + " steps " +
           std::to_string(w.ReplaySteps.size()) + " hunger " + std::to_string(w.Hunger);
  };
  auto die = [&] {
    ASSERT_TRUE(PlayerMove(g, THeroInput::Right));  // into the water
    s.Run(7.0);                                     // the ghost rises
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Move(s, THeroInput::Right));  // a turn and two steps
  const std::string beforeFatal = moment();
  die();
  ASSERT_EQ(g.Ui.GameState, TGameState::DeathAsk);
  EXPECT_EQ(g.Session.Lives, 2) << "nothing is taken before the choice";
  DeathQuestionClick(g, 1);
  EXPECT_EQ(moment(), beforeFatal);
  EXPECT_EQ(g.Session.Lives, 1);
  EXPECT_EQ(MovesMade(g), 3);
  EXPECT_FALSE(RedoMove(g)) << "the fatal move is not made again";
  s.Run(1.0);
  EXPECT_EQ(g.Ui.GameState, TGameState::Game);

  die();
  ASSERT_EQ(g.Ui.GameState, TGameState::DeathAsk);
  DeathQuestionClick(g, 2);
  s.Run(1.0);
  EXPECT_EQ(g.Session.Lives, 0);
  EXPECT_EQ(MovesMade(g), 0);
  EXPECT_EQ(s.World().HeroX, 0) << "back at the start";
  EXPECT_EQ(g.Ui.GameState, TGameState::Game);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Move(s, THeroInput::Right));
  die();
  EXPECT_EQ(g.Ui.GameState, TGameState::GameOver);
}

}  // namespace
}  // namespace ug
