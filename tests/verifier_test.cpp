// The headless verifier: moves recorded in play, then played back to the exit.
#include <gtest/gtest.h>

#include "notation/MoveList.h"
#include "Verifier.h"
#include "support/Scenario.h"

namespace ug {
namespace {

using test::TScenario;

constexpr char ToTheExit[] = R"(
layer 1:
  .......
  @...E..
  #######
)";

TEST(Verifier, RecordedMovesPlayBackToTheExitAtEveryFrameRate) {
  TScenario s(ToTheExit);
  TVerifyOptions o;
  std::string error;
  ASSERT_TRUE(RecordMoves(*s.Game, s.Game.Clock, "r r r r r 0.5 u", o, &error)) << error;
  const auto steps = s.World().ReplaySteps;
  // Six inputs, and the wait steps the frame driver adds when the hero comes to rest.
  ASSERT_GE(steps.size(), 6u);
  for (double fps : {60.0, 50.0, 30.0, 144.0}) {
    TScenario play(ToTheExit);
    play.World().ReplaySteps = steps;
    o.Fps = fps;
    const TVerifyResult r = VerifyLoadedSteps(*play.Game, play.Game.Clock, o);
    EXPECT_TRUE(r.Passed) << fps << ": " << r.Reason;
    EXPECT_EQ(r.Steps, static_cast<int>(steps.size()));
    EXPECT_GT(r.Seconds, 1.0);
    EXPECT_EQ(ResultLine(3, r).rfind("level 3: complete in ", 0), 0u);
  }
}

TEST(Verifier, FailuresSayWhy) {
  TVerifyOptions o;
  {
    TScenario s(ToTheExit);
    EXPECT_EQ(VerifyLoadedSteps(*s.Game, s.Game.Clock, o).Reason, "no solution");
  }
  {
    TScenario s(ToTheExit);
    s.World().ReplaySteps = {{"AUgrak", 0, "r", 0.0}, {"AUgrak", 0, "r", 0.5}};
    const TVerifyResult r = VerifyLoadedSteps(*s.Game, s.Game.Clock, o);
    EXPECT_FALSE(r.Passed);
    EXPECT_EQ(r.Reason, "steps ended before the exit");
    EXPECT_EQ(ResultLine(2, r), "level 2: failed: steps ended before the exit");
  }
  {
    TScenario s(R"(
layer 1:
  ......
  @.....
  ##~###
  ######
)");
    s.World().ReplaySteps = {{"AUgrak", 0, "r", 0.0}, {"AUgrak", 0, "r", 0.5}, {"AUgrak", 0, "r", 0.5}};
    EXPECT_EQ(VerifyLoadedSteps(*s.Game, s.Game.Clock, o).Reason, "died");
  }
  {
    TScenario s(ToTheExit);
    std::string error;
    EXPECT_FALSE(RecordMoves(*s.Game, s.Game.Clock, "r x", o, &error));
    EXPECT_EQ(error, "unknown move x");
  }
  {
    // A wait the clock never gets to the end of stops at the time limit.
    TScenario s(ToTheExit);
    std::string error;
    o.TimeLimit = 5.0;
    EXPECT_FALSE(RecordMoves(*s.Game, s.Game.Clock, "r 1e300", o, &error));
    EXPECT_EQ(error, "wait 1e300 goes past the time limit");
  }
}

// Words, comment lines and line ends of a move list; a wait must be a finite number.
TEST(Verifier, MoveListsReadWordByWord) {
  const TMoveList read = ParseMoveList("# turn right\nr l\r\n 0.5\tu d b\n#r\n2");
  std::vector<std::string> words;
  std::vector<std::optional<THeroInput>> inputs;
  for (const TMove& m : read.Moves) {
    words.push_back(m.Word);
    inputs.push_back(m.Input);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"r", "l", "0.5", "u", "d", "b", "2"}));
  using enum THeroInput;
  EXPECT_EQ(inputs,
            (std::vector<std::optional<THeroInput>>{Right, Left, std::nullopt, Up, Down, Strike, std::nullopt}));
  EXPECT_EQ(read.Moves[2].Wait, 0.5);
  EXPECT_TRUE(read.Error.empty());

  const std::pair<const char*, const char*> refused[] = {
      {"r . l", "."}, {"r inf", "inf"}, {"r nan", "nan"}, {"r 1e999", "1e999"}, {"r -1", "-1"}, {"r rr", "rr"}};
  for (const auto& [text, word] : refused) {
    const TMoveList list = ParseMoveList(text);
    EXPECT_EQ(list.Error, std::string("unknown move ") + word) << text;
    ASSERT_EQ(list.Moves.size(), 1u) << text;  // the moves before it are kept
    EXPECT_EQ(list.Moves[0].Word, "r");
  }
}

}  // namespace
}  // namespace ug
