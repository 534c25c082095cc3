#pragma once
// The interface state: which screen is up, the pointer, buttons, console and typed texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "world/GameState.h"
#include "world/Language.h"
#include "world/LevelBests.h"

namespace ug {

struct TEditorState;
struct THintState;

// The interface: which screen is up, the pointer, buttons, console and typed texts.
struct TInterfaceState {
  TGameState GameState = TGameState::Load;
  TGameState CinemaNextState = TGameState::Load;
  TGameState ReturnState = TGameState::MainMenu;  // where the help and options screens go back to
  bool FocusHandlers = false;                     // pausing on focus loss works once loading has ended
  bool MinimisedByPause = false;                  // full screen was left because the focus went
  bool ShowLevelNumber = false;
  bool HintShown = false;
  bool HintOnReturn = false;  // asked for in the pause menu: asked as play comes back
  TNewRecords NewRecords;  // what the last level finished bettered of its best
  bool RunKept = false;    // the finish of the level in play is kept (the bonus counts on)
  std::string ShownHint;
  double ClosedExitSaidAt = -1e9;  // the cadencer's time a closed exit last said what it wants
  // Where each tunnel mark stands in the level (scene units), in the order of its texts.
  struct TMarkPoint {
    float X = 0, Y = 0, Z = 0;
  };
  std::vector<TMarkPoint> TunnelMarks;
  std::int32_t MouseX = 0, MouseY = 0;
  std::int32_t TileX = 0, TileY = 0;
  std::array<bool, 3> MouseButtons{};
  float FrameRate = 0;
  std::int32_t SelectedButton = -1;               // the focus: the button under the pointer or the keys', -1: none
  std::int32_t HoverSeenX = -1, HoverSeenY = -1;  // where the pointer was when it last took the focus
  std::int32_t PressedButton = -1;   // the button a mouse press went down on, until release
  std::int32_t LastButtonHit = 0;    // child index of the button last hit
  bool KeyboardActivated = false;
  std::int32_t HoveredKeySlot = -1;  // tag of the focused key slot (the one a key is asked for), -1: none
  std::int32_t HelpPage = 1;
  TRandom LetterRandom;  // the floating letters' own numbers
  // The display mode the options screen shows and its arrows change; it reaches the
  // settings, and the screen, only on "принять".
  struct TOptionsMode {
    bool FullScreen = true;
    std::int32_t Depth = 16, Width = 800, Height = 600;
    bool Native = false;  // the native size, laid out as 1024 x 768
    TLanguage Language = TLanguage::Russian;
  } OptionsMode;
  std::string TypedName;          // the name being typed for a new high score
  std::int32_t NameRowText = -1;  // Texts child showing it
  std::array<std::string, 5> ConsoleHistory{};
  std::string ConsoleLine;
  // The camera following the hero: its speeds, and the shake of a hard landing (one step
  // per "StoneEffect" tick).
  struct TCameraFollow {
    float SpeedX = 0, SpeedY = 0;
    bool Shaking = false;
    std::int32_t ShakeStep = 0;
  } Camera;
  // The level editor's state while it is open (defined by the editor's screen).
  std::shared_ptr<TEditorState> Editor;
  // The hint asked for or shown in play (defined by the hint's screen code).
  std::shared_ptr<THintState> Hint;
};

}  // namespace ug
