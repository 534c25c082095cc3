// The hint in the built game: the real solver searches beside it from the moment asked, the
// arrow and the moves left show, a move drops them, and the finish can no longer win gold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Application.h"
#include "platform/Cp1251.h"
#include "rules/MoveHistory.h"
#include "support/ShippedGame.h"
#include "ui/Dialogs.h"
#include "ui/Hint.h"
#include "ui/InputHandlers.h"
#include "platform/Input.h"
#include "world/Game.h"

namespace ug {
namespace {

TEST(ShippedHint, ShowsTheNextMoveAndTheMovesLeftUntilAMoveIsMade) {
  test::TShippedGame shipped({"data.hdp", "tutorial.lp"});
  TGame& g = shipped.Game();
  auto frames = [&](int n) { shipped.Frames(n); };
  frames(50 * 10);  // the intro, into the menu
  ASSERT_EQ(g.Ui.GameState, TGameState::MainMenu);
  g.Session.CurrentPack = 0;
  g.Session.CurrentLevel = 1;
  PlayLevel(g, "tutorial.lp", 1);
  frames(50 * 3);
  ASSERT_EQ(g.Ui.GameState, TGameState::Game);

  const std::string solver = UG_GAME_DIR "/ugrak-solve";
  ASSERT_TRUE(AskHint(g, solver));
  EXPECT_FALSE(AskHint(g, solver)) << "one at a time";
  const auto start = std::chrono::steady_clock::now();
  while (g.Ui.Hint && !g.Form.HintArrow->Visible &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(g.Form.HintText->Hud.Text, ToCp1251("до выхода: 9 ходов"));  // the level's par
  EXPECT_TRUE(g.Form.HintArrow->Visible);
  EXPECT_EQ(g.Form.HintArrow->Material, "RightArrow");
  EXPECT_TRUE(g.Moves.Hinted);

  ASSERT_TRUE(PlayerMove(g, THeroInput::Right));
  frames(1);
  EXPECT_FALSE(g.Form.HintArrow->Visible);
  EXPECT_EQ(g.Form.HintText->Hud.Text, "");
  EXPECT_EQ(g.Ui.Hint, nullptr);

  // The pause menu's "hint" asks for one as play comes back.
  frames(50);
  FormKeyDown(g, vk::Escape);
  frames(50);
  ASSERT_EQ(g.Ui.GameState, TGameState::GameMenu);
  GameMenuClick(g, 6);
  for (int i = 0; i < 200 && g.Ui.GameState != TGameState::Game; ++i) frames(1);
  frames(1);
  EXPECT_NE(g.Ui.Hint, nullptr);
}

}  // namespace
}  // namespace ug
