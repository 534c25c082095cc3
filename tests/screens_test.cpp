// The screen table: a record for every game state whose builders and handlers agree, and
// the one routine that changes the state.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/TestGame.h"
#include "ui/Console.h"
#include "ui/Menus.h"
#include "ui/Screens.h"

namespace ug {
namespace {

using test::TTestGame;

TEST(Screens, EveryStateHasARecordAndItsBuilderEndsThere) {
  const TScreen& none = ScreenOf(GameStateCount);
  for (int s = 0; s < GameStateCount; ++s) {
    const TScreen& screen = ScreenOf(s);
    ASSERT_NE(&screen, &none) << s;
    if (screen.Open == nullptr) continue;
    TTestGame g;
    screen.Open(*g);
    EXPECT_EQ(g->Ui.GameState, static_cast<TGameState>(s));
    // A screen with buttons takes their clicks.
    EXPECT_TRUE(g->Form.Buttons->ChildCount() == 0 || screen.Click != nullptr) << s;
  }
}

std::vector<std::pair<TGameState, TGameState>>* Entries = nullptr;

TEST(Screens, ChangingStateRunsTheEnterHandlerOnce) {
  TTestGame g;
  OpenConsole(*g);
  EXPECT_TRUE(g->Form.ConsoleText->Visible && g->Form.ConsolePanel->Visible);

  std::vector<std::pair<TGameState, TGameState>> entries;
  Entries = &entries;
  g->ScreenCalls.Entered = [](TGame& game, TGameState s) { Entries->push_back({game.Ui.GameState, s}); };
  CloseConsole(*g);
  ShowMainMenu(*g);
  Entries = nullptr;
  // Every change is entered once, after the state is set; building a screen drops input
  // (TGameState::Load) first.
  const std::vector<std::pair<TGameState, TGameState>> expected = {{TGameState::Game, TGameState::Game},
                                                                   {TGameState::Load, TGameState::Load},
                                                                   {TGameState::MainMenu, TGameState::MainMenu}};
  EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace ug
