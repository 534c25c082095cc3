#pragma once
// A level in the notation, loaded into a headless game with the test model pack, in play,
// with the cadencer running on the manual clock.
#include <string_view>

#include "support/TestGame.h"

namespace ug::test {

class TScenario {
 public:
  // Compiles and loads the notation; a notation or load error fails the calling test.
  explicit TScenario(std::string_view notation);

  // Runs the game for seconds at fps frames per second.
  void Run(double seconds, double fps = 50.0);
  // Runs until HeroAction is maWait again (at most seconds); false when it never was.
  bool RunUntilWaiting(double seconds = 5.0, double fps = 50.0);

  TWorld& World() { return Game->World; }
  TSceneNode& Hero() { return *Game->Form.Hero; }
  TSceneNode* Stone(int x, int y, int z);

  TTestGame Game;
};

}  // namespace ug::test
