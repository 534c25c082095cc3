// Recording, playing back, replay files and solutions.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Cp1251.h"
#include "replay/Replay.h"
#include "replay/ReplayFiles.h"
#include "resources/Package.h"
#include "rules/HeroMove.h"
#include "rules/SceneRestart.h"
#include "support/Scenario.h"

namespace ug {
namespace {

using test::TScenario;

// The hero "@" starts in column 1, counted from 0, with eight free cells to his right, so each
// completed step right adds one to HeroX.
constexpr char Corridor[] = R"(
layer 1:
  ..........
  .@........
  ##########
)";

// The pack name and level set here form the second line of a saved replay ("a.lp|3") and are what
// a checked load compares that line with.
void InPack(TScenario& s, const std::string& pack, int level) {
  s.Game->Session.LevelPacks = {{pack, "", "", 5, 5, {}, {}, {}}};
  s.Game->Session.CurrentPack = 0;
  s.Game->Session.CurrentLevel = level;
}

TEST(Recording, OnlyInPlayAndTheFirstDelayIsFromTheLastRecording) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  // Outside the Game state RecordStep drops the step, so the list is still empty afterwards.
  SetGameState(*s.Game, TGameState::Console);
  RecordStep(*s.Game, 0, "AUgrak", 1);
  EXPECT_TRUE(w.ReplaySteps.empty());
  SetGameState(*s.Game, TGameState::Game);
  s.Run(1.0);
  RecordStep(*s.Game, 0, "AUgrak", 1);
  ASSERT_EQ(w.ReplaySteps.size(), 1u);
  // A whole second has passed, but there is no earlier step to measure from, so the delay is 0 and
  // not 1.0.
  EXPECT_EQ(w.ReplaySteps[0].Delay, 0.0);  // the very first recording of the run
  s.Run(0.5);
  RecordStep(*s.Game, 21, "ARoller", 3);
  EXPECT_NEAR(w.ReplaySteps[1].Delay, 0.5, 1e-4);
  // The last argument of RecordStep is stored as a letter: 3 becomes "u".
  EXPECT_EQ(w.ReplaySteps[1].Letter, "u");
  // A new recording after a restart carries the time since the last step, however long.
  w.HeroAction = maWait;
  // The two steps recorded before the restart are gone by the next check, but the moment of the
  // last one is still remembered, hence the delay of 2.0.
  RestartLevel(*s.Game);
  SetGameState(*s.Game, TGameState::Game);
  s.Run(2.0);
  RecordStep(*s.Game, 0, "AUgrak", 0);
  ASSERT_EQ(w.ReplaySteps.size(), 1u);
  EXPECT_NEAR(w.ReplaySteps[0].Delay, 2.0, 1e-4);
}

// Plays the recorded steps from a restart until the playback hands back to play.
void PlayBack(TScenario& s, double seconds = 10.0) {
  StartPlayback(*s.Game);
  // Ten seconds make 500 frames of 0.02 s. The limit keeps a playback that never ends from hanging
  // the test, but the loop then leaves silently, so callers must check GameState themselves.
  for (int i = 0; i < static_cast<int>(seconds * 50) && s.Game->Ui.GameState != TGameState::Game; ++i) s.Run(0.02);
}

TEST(Playback, ReplaysTheWalkExactly) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));  // turn
  ASSERT_TRUE(s.RunUntilWaiting());
  // The idle time goes into the delay of the next recorded step, so the playback has a real pause
  // to reproduce.
  s.Run(0.3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
    ASSERT_TRUE(s.RunUntilWaiting());
  }
  ASSERT_EQ(w.HeroX, 4);
  // A copy, since the check after the playback needs the list as it was before.
  const auto steps = w.ReplaySteps;
  // Playback begins with a restart, and a restart costs a life.
  s.Game->Session.Lives = 3;
  PlayBack(s);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_EQ(w.ReplaySteps.size(), steps.size());  // playing records nothing
  // Play can resume while the last step is still being carried out, so the hero is given time to
  // finish before his position is read.
  s.RunUntilWaiting();
  EXPECT_EQ(w.HeroX, 4);
  // The middle of cell 4: 4 + 0.5.
  EXPECT_FLOAT_EQ(s.Hero().Position.x, 4.5f);
}

TEST(Playback, RepeatsRunEveryPassFromARestart) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  ASSERT_TRUE(s.RunUntilWaiting());
  ASSERT_TRUE(HeroMove(*s.Game, THeroInput::Right));
  ASSERT_TRUE(s.RunUntilWaiting());
  s.Game->Session.Lives = 10;
  // Repeats come on top of the first pass, so 2 gives three passes, three restarts and three lives
  // spent.
  w.ReplayRepeats = 2;
  int restarts = 0;
  const int livesBefore = s.Game->Session.Lives;
  StartPlayback(*s.Game);
  // The first restart happens inside StartPlayback, before the loop can see the index fall, so it
  // is counted by hand.
  ++restarts;
  int lastIndex = 0;
  for (int i = 0; i < 1000 && s.Game->Ui.GameState != TGameState::Game; ++i) {
    s.Run(0.02);
    // Within a pass the index only grows or holds. A fall means that a new pass has begun.
    if (w.ReplayIndex < lastIndex) ++restarts;
    lastIndex = w.ReplayIndex;
  }
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_EQ(w.ReplayRepeatsDone, 2);
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(s.Game->Session.Lives, livesBefore - 3);  // every pass began with a restart
  s.RunUntilWaiting();
  // The first input only turned the hero and the second moved him, so each pass ends at 1 + 1 = 2,
  // however many went before.
  EXPECT_EQ(w.HeroX, 2);
}

TEST(Playback, ARefusedHeroStepHoldsThePlayback) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  // Two steps right while the hero faces the camera: the first is a turn, so the second,
  // recorded with no delay, is refused until the turn is over.
  w.ReplaySteps = {{"AUgrak", 0, "r", 0.0}, {"AUgrak", 0, "r", 0.0}, {"ANobody", 21, "l", 0.0}};
  s.Game->Session.Lives = 3;
  StartPlayback(*s.Game);
  s.Run(0.4);  // the bars come in
  // Long enough to issue the first step but not to finish its turn. The second is tried and
  // refused, and the index does not move past it.
  s.Run(0.06);
  EXPECT_EQ(w.ReplayIndex, 1);  // held at the refused step
  s.Run(0.3);
  // Index 3 is one past the last step. A step whose creature does not exist must not hold the
  // playback as a refused hero step does, or it would never end.
  EXPECT_EQ(w.ReplayIndex, 3);  // the turn ended; the missing creature's step is skipped
}

TEST(ReplayFiles, RoundTripAndTheWrittenForm) {
  TScenario s(Corridor);
  InPack(s, "a.lp", 3);
  TWorld& w = s.World();
  // The delays cover the three written forms: a bare zero, a plain fraction and an exponent.
  w.ReplaySteps = {{"AUgrak", 0, "r", 0.0}, {"ARoller1x1x1", 21, "l", 0.34}, {"AUgrak", 0, "b", 1.5e-6}};
  SaveReplay(*s.Game, "mine");
  // The third line is the index of the last step, not the count: three steps give 2, and an empty
  // list gives -1. In the file the kind comes before the name, the reverse of the order in the
  // step itself.
  EXPECT_EQ(s.Game.ReadFile("mine.ugr"),
            "ZPT replay v0.1\r\na.lp|3\r\n2\r\n0 AUgrak r 0\r\n21 ARoller1x1x1 l 0.34\r\n"
            "0 AUgrak b 1.5e-06\r\n");
  // Emptied so that the steps checked below can only have come from the file.
  w.ReplaySteps.clear();
  LoadReplay(*s.Game, "mine", true);
  ASSERT_EQ(w.ReplaySteps.size(), 3u);
  EXPECT_EQ(w.ReplaySteps[1].Name, "ARoller1x1x1");
  EXPECT_EQ(w.ReplaySteps[1].Kind, 21);
  EXPECT_DOUBLE_EQ(w.ReplaySteps[1].Delay, 0.34);
  EXPECT_DOUBLE_EQ(w.ReplaySteps[2].Delay, 1.5e-6);

  // An empty list.
  w.ReplaySteps.clear();
  SaveReplay(*s.Game, "empty");
  EXPECT_EQ(s.Game.ReadFile("empty.ugr"), "ZPT replay v0.1\r\na.lp|3\r\n-1\r\n");
  // A leftover step shows that loading an empty list replaces the old steps and does not just add
  // nothing.
  w.ReplaySteps = {{"x", 0, "l", 1}};
  LoadReplay(*s.Game, "empty", true);
  EXPECT_TRUE(w.ReplaySteps.empty());

  // Only a plain name is written, in the working folder.
  SaveReplay(*s.Game, "../escape");
  EXPECT_FALSE(std::filesystem::exists(s.Game.Folder.parent_path() / "escape.ugr"));
}

TEST(ReplayFiles, DelaysReadWithEitherPoint) {
  // The whole text must be a decimal number, apart from trailing spaces: "1.2.3" gives 0, not 1.2.
  // Words and hexadecimal forms that the C library would accept as numbers also give 0.
  const std::pair<const char*, double> cases[] = {
      {"0.34", 0.34}, {"0,34", 0.34}, {"-1.5", -1.5}, {"+2", 2.0}, {"1e-3", 0.001},
      {"2E2", 200.0}, {"0.5  ", 0.5}, {"abc", 0.0},   {"", 0.0},   {"1.2.3", 0.0},
      {"nan", 0.0},   {"inf", 0.0},   {"0x10", 0.0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ParseDelay(text), value) << text;
  EXPECT_EQ(FormatDelay(0.0), "0");
  EXPECT_EQ(FormatDelay(2.0), "2");
  // As a double the sum is 0.30000000000000004, so the text is rounded to fewer digits than would
  // restore the exact value.
  EXPECT_EQ(FormatDelay(0.1 + 0.2), "0.3");
}

TEST(ReplayFiles, AnotherPackOrLevelIsRefused) {
  TScenario s(Corridor);
  InPack(s, "a.lp", 4);
  TWorld& w = s.World();
  // Each file differs from the current pack and level in one thing only: the first has the right
  // pack, the second the right level. So each message has a single possible cause.
  s.Game.WriteFile("level3.ugr", "ZPT replay v0.1\r\na.lp|3\r\n0\r\n0 AUgrak r 0\r\n");
  s.Game.WriteFile("other.ugr", "ZPT replay v0.1\r\nb.lp|4\r\n0\r\n0 AUgrak r 0\r\n");
  w.ReplaySteps = {{"kept", 0, "l", 0}};
  LoadReplay(*s.Game, "level3", true);
  ASSERT_EQ(s.Game.Boxes.Shown.size(), 1u);
  EXPECT_EQ(s.Game.Boxes.Shown[0].Text, "The loading solution doe's not fit to level!");
  EXPECT_EQ(s.Game.Boxes.Shown[0].Caption, "Warning");
  LoadReplay(*s.Game, "other", true);
  EXPECT_EQ(s.Game.Boxes.Shown.back().Text, "The loading solution doe's not fit to level pack!");
  EXPECT_EQ(w.ReplaySteps.size(), 1u);
  EXPECT_EQ(w.ReplaySteps[0].Name, "kept");
  // The file just refused is accepted when the last argument turns the check of pack and level
  // off.
  LoadReplay(*s.Game, "other", false);  // unchecked
  EXPECT_EQ(w.ReplaySteps[0].Name, "AUgrak");
}

TEST(ReplayFiles, BrokenFilesAreRefusedWhole) {
  TScenario s(Corridor);
  InPack(s, "a.lp", 1);
  TWorld& w = s.World();
  // Every header that can be read matches the current pack and level, so none of these is refused
  // for belonging elsewhere. The count is a last index: 5 promises six steps, and 2147483647 is
  // the largest 32-bit int, so adding one to it would overflow.
  const char* broken[] = {
      "ZPT replay v0.2\r\na.lp|1\r\n0\r\n0 AUgrak r 0\r\n",     // another magic
      "ZPT replay v0.1\r\na.lp|1\r\n5\r\n0 AUgrak r 0\r\n",     // fewer steps than it says
      "ZPT replay v0.1\r\na.lp|1\r\n2147483647\r\n",            // a huge count
      "ZPT replay v0.1\r\na.lp|1\r\nmany\r\n0 AUgrak r 0\r\n",  // no count
      "ZPT replay v0.1\r\na.lp|1\r\n0\r\nx AUgrak r 0\r\n",     // no kind
      "ZPT replay v0.1\r\na.lp|1\r\n",                          // cut short
  };
  for (const char* text : broken) {
    s.Game.WriteFile("broken.ugr", text);
    // Set again for each text, so a partly read file would show as a changed list.
    w.ReplaySteps = {{"kept", 0, "l", 0}};
    LoadReplay(*s.Game, "broken", true);
    ASSERT_EQ(w.ReplaySteps.size(), 1u) << text;
    EXPECT_EQ(w.ReplaySteps[0].Name, "kept") << text;
  }
}

TEST(Solutions, FromTheCurrentPack) {
  EXPECT_EQ(SolutionEntryName(7), "007.ugr");
  EXPECT_EQ(SolutionEntryName(10), "010.ugr");
  EXPECT_EQ(SolutionEntryName(123), "123.ugr");
  // The name has exactly three digits, so a level of 1000 gets an empty name instead of a longer
  // one.
  EXPECT_EQ(SolutionEntryName(1000), "");

  TScenario s(Corridor);
  InPack(s, "a.lp", 7);
  // The package is stored under the current pack's name, and the level number picks the entry:
  // level 7 reads "007.ugr".
  s.Game.WriteFile("a.lp", WritePackage({{"007.ugr", "ZPT replay v0.1\r\na.lp|7\r\n1\r\n0 AUgrak r 0\r\n0 AUgrak r 0.5\r\n"},
                                         {"008.ugr", "garbage\r\n"}}));
  LoadSolution(*s.Game);
  ASSERT_EQ(s.World().ReplaySteps.size(), 2u);
  EXPECT_EQ(s.Game.LogLines().back(), "[14:03:07]: Load file 007.ugr");
  s.Game->Session.CurrentLevel = 8;
  LoadSolution(*s.Game);
  // The two steps are still those of level 7, since an unreadable entry leaves the list alone. The
  // log quotes the entry's first line in brackets.
  EXPECT_EQ(s.World().ReplaySteps.size(), 2u);
  EXPECT_EQ(s.Game.LogLines().back(), "[14:03:07]: (Error) File not supported 008.ugr (garbage)");
}

}  // namespace
}  // namespace ug
