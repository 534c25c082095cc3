/*
 * Compiles a level drawn as text, loads it as a level file and steps the game frame by frame on a
 * manual clock. A notation error fails the test and leaves no level loaded.
 */
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <variant>

#include "app/FrameDriver.h"
#include "notation/LevelNotation.h"
#include "rules/LevelStart.h"
#include "support/TestContent.h"

namespace ug::test {

TScenario::TScenario(std::string_view notation) {
  auto compiled = CompileLevelNotation(notation, {.OpenEdges = true});
  if (auto* error = std::get_if<TNotationError>(&compiled)) {
    ADD_FAILURE() << "notation: " << Describe(*error);
    return;
  }
  LoadTestContent(*Game);
  Game.WriteFile("Levels/scenario.vkl", std::get<TCompiledLevel>(compiled).Text);
  LoadLevel(*Game, "scenario.vkl", -1);
  // front() is evaluated only when the check fails, so never on an empty list.
  EXPECT_TRUE(Game.Boxes.Shown.empty()) << Game.Boxes.Shown.front().Text;
  InstallFrameDriver(*Game);
  SetGameState(*Game, TGameState::Game);
  Game->Cadencer.SetEnabled(true);
  Run(0.0);
}

void TScenario::Run(double seconds, double fps) {
  // Rounds to whole frames: 0.25 s at 50 fps is 12.5, so 13.
  const int frames = static_cast<int>(seconds * fps + 0.5);
  // Zero time still runs one frame, with the clock unmoved.
  if (frames == 0) Game->Cadencer.Tick(Game.Clock.Seconds(), Game->Scene);
  for (int i = 0; i < frames; ++i) {
    Game.Clock.Advance(1.0 / fps);
    Game->Cadencer.Tick(Game.Clock.Seconds(), Game->Scene);
  }
}

bool TScenario::RunUntilWaiting(double seconds, double fps) {
  for (int i = 0; i < static_cast<int>(seconds * fps); ++i) {
    Game.Clock.Advance(1.0 / fps);
    Game->Cadencer.Tick(Game.Clock.Seconds(), Game->Scene);
    // Tested after the tick, so a hero already waiting still gets one frame.
    if (Game->World.HeroAction == maWait) return true;
  }
  return false;
}

// Goes by the name the grid holds there now.
TSceneNode* TScenario::Stone(int x, int y, int z) {
  const TMapCell& c = Game->World.LevelMap(x, y, z);
  return Game->Form.StoneGroup->FindChild(c.Name);
}

}  // namespace ug::test
