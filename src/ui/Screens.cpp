/*
 * Ties each game state to the functions that serve it. The table is filled at compile time and
 * stays constant; what varies while the game runs lives in TGame, which the handlers receive.
 * ScreenOf gives access to it, with an empty record for a number outside the table, so a caller
 * still has to test a handler for null before calling it, as EnterScreen does.
 */
#include "ui/Screens.h"

#include <array>

#include "ui/Console.h"
#include "ui/Dialogs.h"
#include "ui/Editor.h"
#include "ui/Hints.h"
#include "ui/InputHandlers.h"
#include "ui/Menus.h"
#include "ui/Options.h"
#include "ui/Play.h"

namespace ug {
namespace {

// Records are placed by state number, so the order of these lines does not matter, but the fields
// of each must follow their order in TScreen. As a constant expression, the table turns an index
// past its end into a compile error.
constexpr std::array<TScreen, GameStateCount> Screens = [] {
  std::array<TScreen, GameStateCount> t{};
  // Loading and the transitions take no input: their records stay empty.
  t[gsGame] = {.Open = &ShowGameHud, .Key = &PlayKey, .Click = &GameHudClick, .Frame = &PlayFrame,
               .WideButtons = true};
  t[gsConsole] = {.Enter = &ShowConsolePanel, .Key = &ConsoleKey, .Char = &ConsoleCharacter};
  t[gsViewReplay] = {.Key = &ReplayKey, .Frame = &ReplayFrame};
  t[gsIntro] = {.Frame = &IntroFrame};
  t[gsEditor] = {.Open = &ShowEditor, .Key = &EditorKey, .Char = &EditorChar, .Click = &EditorClick,
                 .Frame = &EditorFrame};
  // gsEditorAsk also sets the table's size: a state numbered after it would get the empty record
  // from ScreenOf until GameStateCount grows. With no Open, bars leading here would build nothing.
  t[gsEditorAsk] = {.Key = &MenuKey, .Navigate = &YesNoNavigate, .EscapeButton = 2, .Click = &EditorAskClick,
                    .WideButtons = true};
  t[gsMainMenu] = {.Open = &ShowMainMenu, .Key = &MenuKey, .Navigate = &MainMenuNavigate, .EscapeButton = 5,
                   .Click = &MainMenuClick};
  t[gsSelect] = {.Open = &ShowLevelSelect, .Key = &MenuKey, .Navigate = &LevelSelectNavigate,
                 .Click = &LevelSelectClick, .Refresh = &LevelSelectRefresh};
  t[gsHighScores] = {.Open = &ShowHighScores, .Key = &MenuKey, .Navigate = &FirstButtonNavigate,
                     .EscapeButton = 1, .Click = &HighScoresClick};
  // Without a Key handler, only typed characters and clicks are served here.
  t[gsEnterName] = {.Open = &ShowEnterName, .Char = &TypeNameCharacter, .Click = &EnterNameClick};
  t[gsHelp] = {.Open = &ShowHelp, .Key = &MenuKey, .Navigate = &HelpNavigate, .EscapeButton = 1,
               .Click = &HelpClick, .Refresh = &HelpRefresh};
  t[gsOptions] = {.Open = &ShowOptions, .Key = &MenuKey, .Navigate = &OptionsNavigate, .EscapeButton = 1,
                  .Click = &OptionsClick, .Frame = &OptionsFrame, .Refresh = &RefreshOptionValues};
  t[gsDefineKeys] = {.Open = &ShowDefineKeys, .Key = &MenuKey, .Navigate = &FirstButtonNavigate,
                     .Click = &DefineKeysClick, .Refresh = &RefreshKeySlots};
  // CaptureKey stands in the place of MenuKey, so arrows, Enter and Escape reach it like any other
  // key and do not move a selection.
  t[gsDetectKey] = {.Open = &ShowPressKey, .Key = &CaptureKey};
  t[gsQuitGame] = {.Open = &ShowQuitGame, .Key = &MenuKey, .Navigate = &YesNoNavigate, .EscapeButton = 2,
                   .Click = &QuitGameClick, .WideButtons = true};
  // The dialogs over a level stand between the bars.
  t[gsComplete] = {.Open = &ShowLevelComplete, .BetweenBars = true, .Key = &AnyKeyButton,
                   .Click = &LevelCompleteClick};
  t[gsCongratulations] = {.Open = &ShowPackComplete, .BetweenBars = true, .Key = &AnyKeyButton,
                          .Click = &EndOfGame};
  t[gsGameOver] = {.Open = &ShowGameOver, .BetweenBars = true, .Key = &AnyKeyButton, .Click = &EndOfGame};
  t[gsGameMenu] = {.Open = &ShowGameMenu, .BetweenBars = true, .Key = &MenuKey, .Navigate = &FiveButtonNavigate,
                   .EscapeButton = 1, .Click = &GameMenuClick};
  t[gsRestart] = {.Open = &ShowRestartQuestion, .BetweenBars = true, .Key = &MenuKey,
                  .Navigate = &YesNoNavigate, .EscapeButton = 2, .Click = &RestartQuestionClick,
                  .WideButtons = true};
  t[gsQuitLevel] = {.Open = &ShowQuitLevel, .BetweenBars = true, .Key = &MenuKey, .Navigate = &YesNoNavigate,
                    .EscapeButton = 2, .Click = &QuitLevelClick, .WideButtons = true};
  t[gsSolution] = {.Open = &ShowSolutionQuestion, .BetweenBars = true, .Key = &MenuKey,
                   .Navigate = &YesNoNavigate, .EscapeButton = 2, .Click = &SolutionQuestionClick,
                   .WideButtons = true};
  return t;
}();

constexpr TScreen NoScreen{};

}  // namespace

// The range is tested before the cast, since -1 as a size_t would be a huge index.
const TScreen& ScreenOf(int state) {
  return state >= 0 && state < GameStateCount ? Screens[static_cast<size_t>(state)] : NoScreen;
}

// Only the console's record sets Enter; for other states this does nothing.
void EnterScreen(TGame& g, TGameState state) {
  if (const auto enter = ScreenOf(state).Enter) enter(g);
}

}  // namespace ug
