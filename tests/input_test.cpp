// Keyboard and mouse events: the console key, typing, leaving a replay, the pointer, and
// the mouse buttons in play.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rules/HeroMove.h"
#include "support/Scenario.h"
#include "ui/Console.h"
#include "ui/InputHandlers.h"
#include "ui/Windows.h"

namespace ug {
namespace {

using test::TScenario;
using test::TTestGame;

TEST(Input, RejectedKeysAndCharacters) {
  // 108 is in the accepted list below although 107 and 109 are rejected here, and 123 is rejected
  // while 124 is accepted, so the rule is not one plain range.
  for (int key : {8, 16, 18, 19, 20, 27, 33, 36, 46, 96, 105, 107, 109, 111, 112, 123, 192}) {
    EXPECT_TRUE(IsRejectedBindingKey(key)) << key;
  }
  // Letters, digits, Enter, Ctrl, Tab, the arrows, and codes outside 8..199.
  for (int key : {0, 7, 9, 13, 17, 32, 37, 40, 48, 65, 90, 108, 124, 191, 200, 255}) {
    EXPECT_FALSE(IsRejectedBindingKey(key)) << key;
  }
  // The list type is spelled out because the braces mix int and char, which a plain braced list in
  // a range-for cannot deduce. Keeping ch an int also makes a failure print its number.
  for (int ch : std::initializer_list<int>{13, 27, '!', '#', '%', '/', ':', '@', '[', '`', '{', '~', 168, 184, 185}) {
    EXPECT_TRUE(IsRejectedCharacter(static_cast<unsigned char>(ch))) << ch;
  }
  // "$", letters of both alphabets, digits, space, Backspace, Tab and other control codes.
  for (int ch : std::initializer_list<int>{'$', 'a', 'Z', '0', ' ', 7, 8, 9, 191, 192, 255}) {
    EXPECT_FALSE(IsRejectedCharacter(static_cast<unsigned char>(ch))) << ch;
  }
}

TEST(Input, KeysInPlay) {
  struct TCase {
    bool Debug;
    TManAction Action;
    int Key;
    TGameState State;
    bool HungerFrozen;
  };
  const TCase cases[] = {
      {true, maWait, vk::Backquote, TGameState::Console, false},
      {false, maWait, vk::Backquote, TGameState::Game, false},
      {true, maDead, vk::Backquote, TGameState::Game, false},  // nothing but F2 acts while dead
      {true, maWait, vk::F12, TGameState::Game, true},
      {true, maDead, vk::F12, TGameState::Game, false},
  };
  // Each case gets a fresh game, so an opened console or a set HungerFrozen cannot leak into the
  // next row.
  for (const TCase& c : cases) {
    TTestGame g;
    TWorld& w = g->World;
    SetGameState(*g, TGameState::Game);
    g->Settings.DebugMode = c.Debug;
    w.HeroAction = c.Action;
    FormKeyDown(*g, c.Key);
    EXPECT_EQ(g->Ui.GameState, c.State) << c.Key;
    EXPECT_EQ(g->Form.ConsoleText->Visible && g->Form.ConsolePanel->Visible, c.State == TGameState::Console) << c.Key;
    EXPECT_EQ(g->Session.HungerFrozen, c.HungerFrozen) << c.Key;
    EXPECT_FALSE(g->Form.Pointer->Visible) << c.Key;
  }
  // One F12 turned HungerFrozen on in the table above; a second press in the same game must turn
  // it off again.
  TTestGame g;
  SetGameState(*g, TGameState::Game);
  FormKeyDown(*g, vk::F12);
  FormKeyDown(*g, vk::F12);
  EXPECT_FALSE(g->Session.HungerFrozen);
}

TEST(Input, TheConsoleClosesWithoutDebugModeAndRightCopiesTheLastCommand) {
  TTestGame g;
  g->Settings.DebugMode = true;
  SetGameState(*g, TGameState::Game);
  FormKeyDown(*g, vk::Backquote);
  ASSERT_EQ(g->Ui.GameState, TGameState::Console);

  FormKeyDown(*g, vk::Right);  // no history yet
  EXPECT_EQ(g->Ui.ConsoleLine, "");
  // Only the part after ": " is copied. "go - ok" has seven characters, so ten presses run past
  // its end even at one character a press.
  g->Ui.ConsoleHistory.back() = ": go - ok";
  for (int i = 0; i < 10; ++i) FormKeyDown(*g, vk::Right);
  EXPECT_EQ(g->Ui.ConsoleLine, "go - ok");  // and no further than the line's end

  // Debug mode is needed to open the console but not to close it; otherwise a player who switched
  // it off there would be stuck.
  g->Settings.DebugMode = false;
  FormKeyDown(*g, vk::Backquote);
  EXPECT_EQ(g->Ui.GameState, TGameState::Game);
  EXPECT_FALSE(g->Form.ConsoleText->Visible);
  EXPECT_FALSE(g->Form.ConsolePanel->Visible);
  EXPECT_EQ(g->Ui.ConsoleLine, "go - ok");  // kept for the next time
}

TEST(Input, TypingInTheConsole) {
  TTestGame g;
  SetGameState(*g, TGameState::Game);
  FormKeyPress(*g, 'a');
  EXPECT_EQ(g->Ui.ConsoleLine, "");  // play ignores characters

  OpenConsole(*g);
  // The first Backspace meets an empty line and does nothing. Then 'a', '$', 192 and the tab are
  // kept, while '!', '.', 168 and 27 add nothing, which leaves four characters.
  for (int ch : std::initializer_list<int>{vk::Backspace, 'a', '!', '$', '.', 168, 192, '\t', 27}) FormKeyPress(*g, static_cast<unsigned char>(ch));
  EXPECT_EQ(g->Ui.ConsoleLine, "a$\xC0\t");
  // Five Backspaces for four characters: the extra one must leave the line empty.
  for (int i = 0; i < 5; ++i) FormKeyPress(*g, vk::Backspace);
  EXPECT_EQ(g->Ui.ConsoleLine, "");
}

TEST(Input, AnyKeyOrMouseReleaseLeavesAReplay) {
  const std::function<void(TGame&)> events[] = {
      [](TGame& g) { FormKeyDown(g, 'A'); },
      [](TGame& g) { FormKeyDown(g, vk::Alt); },
      [](TGame& g) { FormMouseUp(g, MouseRight); },
  };
  for (const auto& event : events) {
    TTestGame g;
    SetGameState(*g, TGameState::ViewReplay);
    g->Ui.MouseButtons = {false, true, true};
    event(*g);
    // The replay does not drop straight into play: the state becomes Cinema first, and
    // CinemaNextState holds where it goes afterwards.
    EXPECT_EQ(g->Ui.GameState, TGameState::Cinema);
    EXPECT_EQ(g->Ui.CinemaNextState, TGameState::Game);
    EXPECT_TRUE(g->Form.TopBar->OnProgress != nullptr);  // the bars are going out
  }
}

TEST(Input, OnlyARealMovementOutsideAReplayShowsThePointer) {
  TTestGame g;
  TSceneNode& cursor = *g->Form.Pointer;
  SetGameState(*g, TGameState::Game);
  // This sets the last known position. The pointer is then hidden by hand, so the repeated event
  // at 10, 20 would be caught if it showed it again.
  FormMouseMove(*g, 10, 20);
  cursor.Visible = false;
  FormMouseMove(*g, 10, 20);
  EXPECT_FALSE(cursor.Visible);
  SetGameState(*g, TGameState::ViewReplay);
  FormMouseMove(*g, 30, 40);
  EXPECT_FALSE(cursor.Visible);
  // The position is followed during a replay even though the pointer stays hidden, so the later
  // move to 31, 40 is measured from 30, 40.
  EXPECT_EQ(g->Ui.MouseX, 30);
  EXPECT_EQ(g->Ui.MouseY, 40);
  SetGameState(*g, TGameState::Game);
  FormMouseMove(*g, 31, 40);
  EXPECT_TRUE(cursor.Visible);
}

TEST(Input, MouseButtonsSteerAndReleaseStops) {
  TTestGame g;
  SetGameState(*g, TGameState::Game);
  const std::tuple<int, bool, bool> cases[] = {
      {MouseLeft, true, false}, {MouseRight, false, true}, {MouseMiddle, false, false}};
  for (const auto& [button, left, right] : cases) {
    // Both flags start set, so a press has to clear the opposite one as well as set its own: left
    // gives true, false, and the middle button clears both.
    g->Ui.MouseButtons = {false, true, true};
    FormMouseDown(*g, button);
    EXPECT_EQ(g->Ui.MouseButtons[1], left) << button;
    EXPECT_EQ(g->Ui.MouseButtons[2], right) << button;
    FormMouseUp(*g, button);
    EXPECT_FALSE(g->Ui.MouseButtons[1] || g->Ui.MouseButtons[2]) << button;
  }
  // Over a button the press is the button's.
  CreateButton(*g, "HSTest", "Button02", 100, 100, 256, 64, 1, *g->Form.Buttons);
  // FormMouseDown takes no coordinates, so the pointer has to be moved onto the button before the
  // press.
  FormMouseMove(*g, 100, 100);
  FormMouseDown(*g, MouseLeft);
  EXPECT_EQ(g->Ui.SelectedButton, 1);
  // The last release in the loop left this flag false, so it would be true here only if the press
  // had also steered the hero.
  EXPECT_FALSE(g->Ui.MouseButtons[1]);
}

// The moves asked of the hero's rules, which still carry them out.
std::vector<THeroInput>* Moves = nullptr;

TEST(Input, AClickOnTheHeroStandingOnAnOpenExitOrATunnelGoesUp) {
  TScenario s(R"(
layer 1:
  ........
  .@...E..
  ########
)");
  std::vector<THeroInput> moves;
  // The hook below captures nothing and reaches this local vector through the file-level pointer,
  // which is set back to null at the end because the vector dies with the test.
  Moves = &moves;
  s.Game->Calls.HeroMove = [](TGame& g, THeroInput input) {
    Moves->push_back(input);
    return HeroMove(g, input);
  };
  TWorld& w = s.World();
  // Column 5, counted from 0, is where the map has its E. The hero's cell and his drawn position,
  // 5.5 for the middle of that cell, are moved together.
  w.HeroX = 5;
  s.Hero().Position.x = 5.5f;
  TMapCell& exit = w.TriggerMap(5, 1, 1);
  ASSERT_EQ(exit.Param, cell::ExitOpen);  // no chests: open from the start
  // Sets up the cell anew for every click and returns only the moves that click caused, since the
  // list is cleared first.
  auto click = [&](int tileX, int kind, int param) {
    moves.clear();
    s.Game->Ui.TileX = tileX;
    s.Game->Ui.TileY = 1;
    exit.Kind = kind;
    exit.Param = param;
    FormMouseDown(*s.Game, MouseLeft);
    FormMouseUp(*s.Game, MouseLeft);
    return moves;
  };
  const std::vector<THeroInput> none, up{THeroInput::Up};
  EXPECT_EQ(click(4, cell::Exit, cell::ExitOpen), none);  // beside the hero
  EXPECT_EQ(click(5, cell::Exit, -1), none);              // the exit is closed
  EXPECT_EQ(click(5, cell::Exit, cell::ExitOpen), up);
  EXPECT_TRUE(w.HeroLeavesByExit);  // the rules took the step
  // The same -1 that marked the exit as closed does not stop a tunnel: Param matters only for the
  // exit.
  EXPECT_EQ(click(5, cell::Tunnel, -1), up);
  Moves = nullptr;
}

}  // namespace
}  // namespace ug
