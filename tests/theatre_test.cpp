// The theatre: a recording watched with pause, a frame on, moves back and on, four speeds
// and seeking, each giving the world that playing to that moment gives; and the game taken
// over from any moment, leaving a recording that plays to the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "replay/Theatre.h"
#include "rules/MoveHistory.h"
#include "support/PlaysToExit.h"
#include "support/Scenario.h"
#include "ui/Theatre.h"

namespace ug {
namespace {

using test::TScenario;

constexpr char Walk[] = R"(
layer 1:
  ........
  @.S..E..
  ########
)";

// Everything a frame of the walk could change, to the bit.
std::string Moment(TScenario& s) {
  const TWorld& w = s.World();
  char text[256];
  std::snprintf(text, sizeof text, "%d,%d f%d a%d hero %.9g stone %d %.9g step %d hunger %.9g t%.12g", w.HeroX, w.HeroY,
                w.HeroFacing, static_cast<int>(w.HeroAction), static_cast<double>(w.HeroPosition.x), w.Boxes.at(0).X,
                static_cast<double>(w.Boxes.at(0).Position.x), w.ReplayIndex, static_cast<double>(w.Hunger),
                s.Game->Cadencer.CurrentTime);
  return text;
}

// A frame of a 60th of a second.
void Frame(TScenario& s) { s.Run(1.0 / 60.0, 60.0); }

// A run of seven moves with pauses between, stopping short of the exit.
std::vector<TReplay> Recorded() {
  TScenario s(Walk);
  s.Run(0.1);
  using enum THeroInput;
  for (THeroInput input : {Right, Right, Left, Left, Right, Right, Right}) {
    EXPECT_TRUE(PlayerMove(*s.Game, input));
    EXPECT_TRUE(s.RunUntilWaiting());
    s.Run(0.3);
  }
  return s.World().ReplaySteps;
}

TEST(Theatre, SeekingStepsAndSpeedsGiveTheWorldOfPlayingThere) {
  const std::vector<TReplay> steps = Recorded();
  // Watched at normal speed: the moment at the end of each frame, and which frame each move
  // was played after.
  TScenario a(Walk);
  a.Run(0.1);
  OpenTheatre(*a.Game, TTheatreFilm::Best, steps, false, false);
  const int moves = FilmMoves(*a.Game);
  ASSERT_EQ(moves, 7);
  std::vector<std::string> frames{Moment(a)};
  std::vector<size_t> before;
  for (int i = 0; i < 60 * 30 && MovesPlayed(*a.Game) < moves; ++i) {
    const int played = MovesPlayed(*a.Game);
    Frame(a);
    if (MovesPlayed(*a.Game) > played) before.push_back(frames.size() - 1);
    frames.push_back(Moment(a));
  }
  ASSERT_EQ(before.size(), 7u);
  const std::string afterLast = frames.back();
  // Comma steps back a frame at a time, pausing, through the frames just played.
  for (int back = 1; back <= 3; ++back) {
    TheatreKey(*a.Game, vk::Comma);
    EXPECT_EQ(Moment(a), frames[frames.size() - 1 - static_cast<size_t>(back)]) << back;
  }
  EXPECT_TRUE(a.Game->Theatre.Paused);

  // Another watch seeks straight to move 4, racing on: it stops, paused, at the moment
  // before the move.
  TScenario b(Walk);
  b.Run(0.1);
  OpenTheatre(*b.Game, TTheatreFilm::Best, steps, false, false);
  SeekMove(*b.Game, 4);
  for (int i = 0; i < 600 && b.Game->Theatre.SeekTo; ++i) Frame(b);
  EXPECT_EQ(Moment(b), frames[before[4]]);
  EXPECT_TRUE(b.Game->Theatre.Paused);
  EXPECT_FALSE(b.Game->SoundsHushed);
  Frame(b);
  EXPECT_EQ(Moment(b), frames[before[4]]) << "paused, the world stands";
  // A frame on is the frame that followed; Right and Left go a move on and back.
  TheatreKey(*b.Game, vk::Period);
  EXPECT_EQ(Moment(b), frames[before[4] + 1]);
  TheatreKey(*b.Game, vk::Comma);
  EXPECT_EQ(Moment(b), frames[before[4]]);
  TheatreKey(*b.Game, vk::Period);
  TheatreKey(*b.Game, vk::Right);
  for (int i = 0; i < 600 && b.Game->Theatre.SeekTo; ++i) Frame(b);
  EXPECT_EQ(Moment(b), frames[before[5]]);
  TheatreKey(*b.Game, vk::Left);
  EXPECT_EQ(Moment(b), frames[before[4]]);
  TheatreKey(*b.Game, vk::Left);
  EXPECT_EQ(Moment(b), frames[before[3]]);
  SeekMove(*b.Game, 1);
  EXPECT_EQ(Moment(b), frames[before[1]]) << "back is a kept moment, at once";
  // Played on from there, the film goes as it went.
  TheatreKey(*b.Game, vk::Space);
  EXPECT_FALSE(b.Game->Theatre.Paused);
  for (int i = 0; i < 60 * 30 && MovesPlayed(*b.Game) < moves; ++i) Frame(b);
  EXPECT_EQ(Moment(b), afterLast);

  // At four times the speed each tick plays four such frames: the same moves at the same
  // moments.
  TScenario c(Walk);
  c.Run(0.1);
  OpenTheatre(*c.Game, TTheatreFilm::Best, steps, false, false);
  TheatreKey(*c.Game, vk::Up);
  TheatreKey(*c.Game, vk::Up);
  TheatreKey(*c.Game, vk::Up);
  EXPECT_EQ(c.Game->Cadencer.Speed, 4.0);
  for (int i = 0; i < 60 * 10 && MovesPlayed(*c.Game) < moves; ++i) Frame(c);
  SetTheatreSpeed(*c.Game, TheatreNormalSpeed);
  for (int k = 0; k < moves; ++k) {
    SeekMove(*c.Game, k);
    EXPECT_EQ(Moment(c), frames[before[static_cast<size_t>(k)]]) << k;
  }
}

// Taken over at move 2, the game goes on from there with the two moves counted, and the
// finish leaves a recording the verifier plays to the exit at 60 and 30 frames a second.
TEST(Theatre, PlayingFromHereKeepsTheRecordingSoFar) {
  const std::vector<TReplay> steps = Recorded();
  TScenario s(Walk);
  s.Run(0.1);
  OpenTheatre(*s.Game, TTheatreFilm::Best, steps, false, false);
  const size_t kept = static_cast<size_t>(s.Game->Theatre.MoveSteps[2]);
  SeekMove(*s.Game, 2);
  for (int i = 0; i < 600 && s.Game->Theatre.SeekTo; ++i) Frame(s);
  ASSERT_TRUE(PlayFromHere(*s.Game));
  EXPECT_FALSE(s.Game->Theatre.Open);
  EXPECT_EQ(s.Game->Cadencer.FixedFrame, 0.0);
  EXPECT_EQ(s.World().ReplaySteps.size(), kept);
  EXPECT_EQ(MovesMade(*s.Game), 2);
  EXPECT_FALSE(s.Game->Moves.Replayed) << "the player's own best is still the player's";
  for (int i = 0; i < 200 && s.Game->Ui.GameState != TGameState::Game; ++i) Frame(s);
  ASSERT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_FALSE(UndoMove(*s.Game)) << "the moves handed over are not taken back";
  using enum THeroInput;
  for (int i = 0; i < 12 && s.World().HeroX != 5; ++i) {
    ASSERT_TRUE(PlayerMove(*s.Game, Right));
    ASSERT_TRUE(s.RunUntilWaiting());
    s.Run(0.1);
  }
  ASSERT_EQ(s.World().HeroX, 5);
  EXPECT_GT(MovesMade(*s.Game), 2);
  ASSERT_TRUE(PlayerMove(*s.Game, Up));
  s.Run(2.0);
  ASSERT_EQ(s.Game->Ui.CinemaNextState, TGameState::Complete);
  const std::vector<TReplay> finished = s.World().ReplaySteps;
  test::ExpectPlaysToTheExit(Walk, finished);
}

}  // namespace
}  // namespace ug
