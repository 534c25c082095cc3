// The developer console: command replies and effects, the commands that leave it, the
// history, and the double-speed clock.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <variant>

#include "notation/LevelNotation.h"
#include "effects/Sound.h"
#include "resources/Package.h"
#include "ui/Hud.h"
#include "support/Scenario.h"
#include "ui/Console.h"
#include "ui/Hints.h"
#include "ui/InputHandlers.h"

namespace ug {
namespace {

using test::TScenario;
using test::TTestGame;

constexpr char Ok[] = "ok";
constexpr char Unknown[] = "unknown command";

// std::get throws std::bad_variant_access when the notation does not compile, so a mistake in a
// test level ends the test here and never reaches the game as an empty level.
std::string LevelFile(std::string_view notation) {
  return std::get<TCompiledLevel>(CompileLevelNotation(notation, {.OpenEdges = true})).Text;
}

// A level whose hero starts in column x.
std::string HeroAt(int x) {
  // x must lie in 0..7, the width of this row; nothing checks it. For x = 2 the row becomes
  // "..@.....", and tests then expect HeroX == 2 once the level is loaded.
  std::string row(8, '.');
  row[static_cast<size_t>(x)] = '@';
  return LevelFile("layer 1:\n  ........\n  " + row + "\n  ########\n");
}

// The hero stands in column 1, counted from 0, which is the HeroX a restart brings back.
constexpr char Corridor[] = R"(
layer 1:
  ........
  .@......
  ########
)";

// A game in play in a pack of two levels (the first one completed), console open.
void InSmallPack(TGame& g) {
  // The 2 is the pack's level count, which bounds "set completed" and "level jump" in their "max
  // level: 2" replies; the 1 is CompletedLevels. CurrentPack counts from 0, while CurrentLevel
  // counts from 1.
  g.Session.LevelPacks = {{"small.lp", "small", "", 2, 1, {}, {}, {}}};
  g.Session.CurrentPack = 0;
  g.Session.CurrentLevel = 1;
  g.Settings.DebugMode = true;
}

bool ConsoleOpen(TGame& g) {
  return g.Ui.GameState == TGameState::Console && g.Form.ConsoleText->Visible && g.Form.ConsolePanel->Visible;
}

// Not the negation of ConsoleOpen: it ignores the game state and wants both objects gone, so a
// console with only its text or only its panel showing fails both checks.
bool ConsoleHidden(TGame& g) { return !g.Form.ConsoleText->Visible && !g.Form.ConsolePanel->Visible; }

TEST(Console, CommandsThatStayInTheConsoleReplyAndAct) {
  TTestGame g;
  TWorld& w = g->World;
  TFormObjects& f = g->Form;
  InSmallPack(*g);
  g->Session.Lives = 4;
  OpenConsole(*g);
  struct TCase {
    const char* Line;
    std::string Reply;
    std::function<bool()> Effect;
  };
  // The rows run in order on one game and lean on each other. "hide grid" undoes what "show grid"
  // did, and "replay repeat three" must leave the 3 set one row earlier. "exit" comes last because
  // it sets the CloseRequested that the first row wants unset. "Exit" and the doubled space in
  // "show  debuginfo" show that commands match by exact case and spacing.
  const TCase cases[] = {
      {"Exit", Unknown, [&] { return !g->Session.CloseRequested; }},
      {"show  debuginfo", Unknown, [&] { return !f.DebugText->Visible; }},
      {"show debuginfo", Ok, [&] { return f.DebugText->Visible && f.DebugPanel->Visible; }},
      {"hide debuginfo", Ok, [&] { return !f.DebugText->Visible && !f.DebugPanel->Visible; }},
      {"show grid", Ok, [&] { return f.DebugGrid->Visible; }},
      {"hide grid", Ok, [&] { return !f.DebugGrid->Visible; }},
      {"off vsync", Ok, [&] { return !g->Video.Window.VSync && !g->Video.FullScreen.VSync && g->Settings.VSync; }},
      {"on vsync", Ok, [&] { return g->Video.Window.VSync && g->Video.FullScreen.VSync; }},
      {"replay save", Unknown, [&] { return !std::filesystem::exists(g.Folder / ".ugr"); }},
      {"replay repeat 3", Ok, [&] { return w.ReplayRepeats == 3; }},
      {"replay repeat three", "numeric error", [&] { return w.ReplayRepeats == 3; }},
      {"set lifes abc", "numeric error", [&] { return g->Session.Lives == 4; }},
      {"set lifes 7", Ok,
       [&] {
         ShowWorld(*g);  // as every frame ends
         return g->Session.Lives == 7 && f.LifeCount->Hud.Text == "7";
       }},
      {"set completed 3", "max level: 2", [&] { return g->Session.LevelPacks[0].CompletedLevels == 1; }},
      {"set completed 2", Ok, [&] { return g->Session.LevelPacks[0].CompletedLevels == 2; }},
      {"level jump 99", "max level: 2", [&] { return g->Session.CurrentLevel == 1; }},
      {"level jump -", "numeric error", [&] { return g->Session.CurrentLevel == 1; }},
      {"set music loud", "numeric error", nullptr},
      {"set title hi", Ok, [&] { return f.LetterGroup->ChildCount() == 2; }},
      {"resolution 640x480", Unknown,
       [&] { return g->Settings.ScreenWidth == 800 && g->Settings.ScreenHeight == 600; }},
      {"level", Unknown, nullptr},
      {"show", Unknown, nullptr},
      {"exit", Ok, [&] { return g->Session.CloseRequested; }},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RunConsoleCommand(*g, c.Line), c.Reply) << c.Line;
    // Rows with nullptr check the reply alone; calling an empty std::function would throw.
    if (c.Effect) {
      EXPECT_TRUE(c.Effect()) << c.Line;
    }
    // Holds for refused commands and for "exit" too, which only requests the close.
    EXPECT_TRUE(ConsoleOpen(*g)) << c.Line;
  }
}

TEST(Console, ResolutionTakesTheWidthAndLeavesTheConsole) {
  TTestGame g;
  // The width alone picks the mode: 1024x600 still gives a height of 768, and 800x1 gives 600. The
  // native row sits before the last one, so the final false also proves that a plain resolution
  // switches native off again.
  const std::tuple<const char*, int, int, bool> cases[] = {{"resolution 1024x600", 1024, 768, false},
                                                           {"resolution native", 1024, 768, true},
                                                           {"resolution 800x1", 800, 600, false}};
  for (const auto& [line, width, height, native] : cases) {
    // Reopened for each row, because the command before has closed the console.
    OpenConsole(*g);
    EXPECT_EQ(RunConsoleCommand(*g, line), Ok) << line;
    EXPECT_EQ(g->Settings.ScreenWidth, width) << line;
    EXPECT_EQ(g->Settings.ScreenHeight, height) << line;
    EXPECT_EQ(g->Settings.NativeResolution, native) << line;
    EXPECT_EQ(g->Video.FullScreen.Width, width) << line;  // the video mode was applied
    EXPECT_EQ(g->Ui.GameState, TGameState::Game) << line;
    EXPECT_TRUE(ConsoleHidden(*g)) << line;
  }
}

TEST(Console, CommandsThatLeaveTheConsole) {
  // Each row holds the command, the game state right after it and the state stored in
  // CinemaNextState. "hide cinema" enters the cinema state just as "show cinema" does.
  const std::tuple<const char*, TGameState, TGameState> cases[] = {
      {"show cinema", TGameState::Cinema, TGameState::Game},
      {"hide cinema", TGameState::Cinema, TGameState::Game},
      {"replay play", TGameState::Cinema, TGameState::ViewReplay},
      {"level restart", TGameState::Game, TGameState::Load},
  };
  for (const auto& [line, state, next] : cases) {
    // A fresh scenario per row, since a row may move the hero and take a life.
    TScenario s(Corridor);
    TWorld& w = s.World();
    s.Game->Session.Lives = 3;
    w.HeroX = 4;  // somewhere a restart undoes
    OpenConsole(*s.Game);
    EXPECT_EQ(RunConsoleCommand(*s.Game, line), Ok) << line;
    EXPECT_EQ(s.Game->Ui.GameState, state) << line;
    EXPECT_EQ(s.Game->Ui.CinemaNextState, next) << line;
    EXPECT_TRUE(ConsoleHidden(*s.Game)) << line;
    // The std::string wrapper makes this compare text; line is a const char*, and == between it
    // and a literal would compare addresses.
    const bool restarted = std::string(line) == "level restart" || std::string(line) == "replay play";
    // A restart puts the hero back from 4 to Corridor's column 1 and costs one life, 3 to 2.
    // Playing a replay restarts the level the same way; the cinema commands leave both values
    // alone.
    EXPECT_EQ(w.HeroX, restarted ? 1 : 4) << line;
    EXPECT_EQ(s.Game->Session.Lives, restarted ? 2 : 3) << line;
  }
}

TEST(Console, LevelJumpLoadsALevelOfTheCurrentPack) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  InSmallPack(*s.Game);
  // The start columns tell the levels apart: 1 is still Corridor, 2 is level 1 and 6 is level 2.
  s.Game.WriteFile("small.lp", WritePackage({{"info.txt", "ru=small"}, {"001.vkl", HeroAt(2)}, {"002.vkl", HeroAt(6)}}));
  ShowHint(*s.Game, "%help_1of7.tga%");
  // Without a window here, the count of 0 after the jump would prove nothing.
  ASSERT_EQ(s.Game->Form.WindowLayer1->ChildCount(), 1);
  OpenConsole(*s.Game);
  EXPECT_EQ(RunConsoleCommand(*s.Game, "level jump 2"), Ok);
  EXPECT_EQ(s.Game->Session.CurrentLevel, 2);
  EXPECT_EQ(w.HeroX, 6);
  // The hint's window went with its level, picture and frame alike.
  EXPECT_EQ(s.Game->Form.WindowLayer1->ChildCount() + s.Game->Form.WindowLayer2->ChildCount(), 0);
  EXPECT_FALSE(s.Game->Ui.HintShown);
  EXPECT_EQ(s.Game->Ui.GameState, TGameState::Game);
  EXPECT_TRUE(ConsoleHidden(*s.Game));
  EXPECT_TRUE(s.Game.Boxes.Shown.empty());
}

TEST(Console, LevelLoadPrefersUglAndShowsTheGameScreen) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  TFormObjects& f = s.Game->Form;
  s.Game.WriteFile("Levels/both.ugl", HeroAt(5));
  s.Game.WriteFile("Levels/both.vkl", HeroAt(3));
  s.Game.WriteFile("Levels/old.vkl", HeroAt(3));
  // "both" exists in both formats, and column 5 shows that the .ugl was taken over the .vkl. The
  // failed load expects 3 because the level from the row before must stay in place.
  const std::tuple<const char*, std::string, int> cases[] = {
      {"level load both", Ok, 5}, {"level load old", Ok, 3}, {"level load none", "file not found", 3}};
  for (const auto& [line, reply, heroX] : cases) {
    OpenConsole(*s.Game);
    // The HUD is hidden and the clock stopped after the console opens, so finding them on again
    // can only be the work of a successful load; a failed one must leave them off.
    f.HudPanel->Visible = false;
    s.Game->Cadencer.SetEnabled(false);
    EXPECT_EQ(RunConsoleCommand(*s.Game, line), reply) << line;
    EXPECT_EQ(w.HeroX, heroX) << line;
    const bool loaded = reply == Ok;
    EXPECT_EQ(s.Game->Ui.GameState, loaded ? TGameState::Game : TGameState::Console) << line;
    EXPECT_EQ(ConsoleHidden(*s.Game), loaded) << line;
    EXPECT_EQ(f.HudPanel->Visible && f.HudGroup->Visible && f.HudTextGroup->Visible, loaded) << line;
    EXPECT_EQ(s.Game->Cadencer.Enabled(), loaded) << line;
  }
  EXPECT_TRUE(s.Game.Boxes.Shown.empty());
}

TEST(Console, ReplaysSaveClearAndLoadBack) {
  TScenario s(Corridor);
  TWorld& w = s.World();
  InSmallPack(*s.Game);
  OpenConsole(*s.Game);
  EXPECT_EQ(RunConsoleCommand(*s.Game, "replay load nothing"), "file not found");
  w.ReplaySteps = {{"AUgrak", 0, "r", 0.0}, {"AUgrak", 0, "u", 0.5}};
  EXPECT_EQ(RunConsoleCommand(*s.Game, "replay save mine"), Ok);
  // Cleared between save and load, so the two steps found afterwards must have come from the file.
  EXPECT_EQ(RunConsoleCommand(*s.Game, "replay clear"), Ok);
  EXPECT_TRUE(w.ReplaySteps.empty());
  EXPECT_EQ(RunConsoleCommand(*s.Game, "replay load mine"), Ok);
  ASSERT_EQ(w.ReplaySteps.size(), 2u);
  EXPECT_EQ(w.ReplaySteps[1].Letter, "u");
  EXPECT_DOUBLE_EQ(w.ReplaySteps[1].Delay, 0.5);
}

TEST(Console, RandomMusicStartsTheTrackItNames) {
  TTestGame g;
  // Tracks of different lengths tell which one the audio was given.
  std::vector<TPackageEntry> tracks;
  // Track i is 10 + i bytes long and the test audio names its source by that length, so
  // "memory:13" means track 3.
  for (int i = 0; i < 5; ++i) tracks.push_back({"m" + std::to_string(i) + ".ogg", std::string(static_cast<size_t>(10 + i), 'x')});
  g.WriteFile("data.hdp", WritePackage(tracks));
  for (const auto& t : tracks) g->MusicList.push_back(t.Name);
  StartAudio(*g);
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) {
    // The reply needs a name of its own: std::smatch points into the string it matched, and m is
    // read below.
    const std::string reply = RunConsoleCommand(*g, "set music random");
    std::smatch m;
    // The pattern admits 1 to 4 only: a random draw leaves out track 0, which is reached by number
    // at the end of the test.
    ASSERT_TRUE(std::regex_match(reply, m, std::regex(R"(ok\(([1-4])\))"))) << reply;
    const int track = std::stoi(m[1].str());
    seen.insert(track);
    // Must stop the test when empty, as back() on an empty container is undefined.
    ASSERT_FALSE(g.Audio.Music.empty());
    EXPECT_EQ(g.Audio.Music.back().Source, "memory:" + std::to_string(10 + track)) << reply;
  }
  EXPECT_GT(seen.size(), 1u);  // drawn, not fixed
  EXPECT_EQ(RunConsoleCommand(*g, "set music 0"), Ok);
  EXPECT_EQ(g.Audio.Music.back().Source, "memory:10");
}

TEST(Console, HighSpeedRunsTheClockAndItsEventsTwiceAsFast) {
  TTestGame g;
  int ticks = 0;
  g->Cadencer.Events.push_back({"Count", 0.25, false, true, [&](double) { ++ticks; }});
  g->Cadencer.SetEnabled(true);
  // One second of real time in 32 steps. 1/32 is exact in binary, so the sums carry no rounding
  // error and the tick counts below are exact.
  auto second = [&] {
    for (int i = 0; i < 32; ++i) {
      g.Clock.Advance(1.0 / 32);
      g->Cadencer.Tick(g.Clock.Seconds(), g->Scene);
    }
  };
  EXPECT_EQ(RunConsoleCommand(*g, "on highspeed"), Ok);
  second();
  // One real second at double speed gives 2.0 on the clock, and 2.0 / 0.25 makes 8 ticks.
  // Switching back keeps the time reached: the next second adds 1.0 and 4 ticks, for 3.0 and 12.
  EXPECT_DOUBLE_EQ(g->Cadencer.CurrentTime, 2.0);
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(RunConsoleCommand(*g, "off highspeed"), Ok);
  second();
  EXPECT_DOUBLE_EQ(g->Cadencer.CurrentTime, 3.0);
  EXPECT_EQ(ticks, 12);
}

TEST(Console, EnterKeepsTheLastFiveCommandsWithTheirReplies) {
  TTestGame g;
  g->Settings.DebugMode = true;
  OpenConsole(*g);
  auto type = [&](const std::string& text) {
    // Keys go in one at a time as the form receives them, with "\r" as Enter. The cast keeps a
    // char above 127 from turning negative.
    for (char ch : text) FormKeyPress(*g, static_cast<unsigned char>(ch));
  };
  type("\r");  // nothing typed: nothing happens
  EXPECT_EQ(g->Ui.ConsoleHistory, (std::array<std::string, 5>{}));
  for (int n = 1; n <= 6; ++n) type("set lifes " + std::to_string(n) + "\r");
  type("Exit\r");
  // Seven commands were entered, so the first two have dropped out. The oldest one kept is at
  // index 0, and a refused command is recorded like the others.
  EXPECT_EQ(g->Ui.ConsoleHistory,
            (std::array<std::string, 5>{": set lifes 3 - ok", ": set lifes 4 - ok", ": set lifes 5 - ok",
                                        ": set lifes 6 - ok", ": Exit - unknown command"}));
  EXPECT_EQ(g->Session.Lives, 6);
  // Enter empties the line; otherwise the next command would be typed onto the end of the last.
  EXPECT_TRUE(g->Ui.ConsoleLine.empty());
}

}  // namespace
}  // namespace ug
