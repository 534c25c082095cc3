#pragma once
// The headless game the fuzz targets feed. Building a game is most of the cost of one
// input, so a process keeps one and loads input after input into it, as the game loads
// level after level; the message boxes and the log are emptied for each input.
#include "support/TestGame.h"

namespace ug::fuzz {

inline test::TTestGame& Game() {
  static test::TTestGame game;
  game.Boxes.Shown.clear();
  game.WriteFile("log.txt", "");
  return game;
}

}  // namespace ug::fuzz
