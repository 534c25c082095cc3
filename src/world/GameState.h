#pragma once
// Which screen is up, and how the world runs under it.
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace ug {

// The screen the game shows; each has its handlers in the table of ui/Screens.cpp.
enum class TGameState : std::uint8_t {
  Load,
  Game,
  Console,
  ViewReplay,
  MainMenu,
  Select,
  Cinema,
  Complete,
  QuitGame,
  Congratulations,
  HighScores,
  EnterName,
  GameOver,
  Restart,
  Help,
  Options,
  DefineKeys,
  DetectKey,
  GameMenu,
  QuitLevel,
  Solution,
  Intro,
  Editor,
  EditorAsk,
  DeathAsk,
};

// How the world runs, as the rules see it (the screens decide it through SetGameState):
// stopped behind a menu, played by the player, played back from a recording, in the
// cinema bars of a level's start or end, or counting the bonus of a level just completed.
enum class TRunMode : std::uint8_t { Stopped, Played, Replayed, Cinema, Tallying };

// The state's name for the debug overlay and test messages; "none" outside the table.
std::string_view StateName(int state);
inline std::string_view StateName(TGameState state) { return StateName(static_cast<int>(state)); }
std::ostream& operator<<(std::ostream& out, TGameState state);

}  // namespace ug
