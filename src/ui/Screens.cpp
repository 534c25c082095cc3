/*
 * Holds a compile-time table with one record of handlers for each game state, and finds the record
 * for a state. The table is filled once and is constant from then on, so a screen's behaviour is
 * changed by editing its row. ScreenOf also accepts a number outside the table and answers with an
 * empty record, so its callers need no range check but must test a handler for null before calling
 * it. EnterScreen does so for the Enter handler.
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
#include "ui/Theatre.h"

namespace ug {
namespace {

// One row per game state, indexed by the state.
struct TScreenTable {
  // Value-initialised, so a state without a row below keeps TScreen's defaults: null handlers,
  // EscapeButton 0 and FirstFocus 1.
  std::array<TScreen, GameStateCount> Rows{};
  // No range check here: it serves the building of the table, and since that happens at compile
  // time an index past the end would not compile.
  constexpr TScreen& operator[](TGameState state) { return Rows[static_cast<size_t>(state)]; }
};

// A two-button question over a level, between the bars: Escape clicks button escape, and
// the focus opens on button focus.
constexpr TScreen BarsQuestion(void (*open)(TGame&), void (*click)(TGame&, int), int escape, int focus = 1) {
  // Designated initialisers must follow the order in which TScreen declares its fields; the ones
  // left out keep their defaults.
  return {.Open = open,
          .BetweenBars = true,
          .Key = &MenuKey,
          .Navigate = &YesNoNavigate,
          .EscapeButton = escape,
          .FirstFocus = focus,
          .Click = click,
          .WideButtons = true};
}

constexpr TScreenTable Screens = [] {
  TScreenTable t{};
  // Loading and the transitions take no input: their records stay empty.
  t[TGameState::Game] = {
      .Open = &ShowGameHud, .Key = &PlayKey, .Click = &GameHudClick, .Frame = &PlayFrame, .WideButtons = true};
  // No Open handler: the panel is shown through Enter, on each entry to the state, and not by the
  // cinema bars.
  t[TGameState::Console] = {.Enter = &ShowConsolePanel, .Key = &ConsoleKey, .Char = &ConsoleCharacter};
  // No Navigate and no EscapeButton, because TheatreKey handles the arrows and Escape itself.
  // FirstFocus 0 matches no control, as their tags start at 1, so none is lit at first unless the
  // pointer is on it.
  t[TGameState::ViewReplay] = {.Open = &ShowTheatre,
                               .BetweenBars = true,
                               .Key = &TheatreKey,
                               .FirstFocus = 0,
                               .HitTest = &TheatreHitTest,
                               .LightFocus = &LightTheatre,
                               .Click = &TheatreClick,
                               .Frame = &TheatreFrame};
  t[TGameState::Intro] = {.Frame = &IntroFrame};
  t[TGameState::Editor] = {.Open = &ShowEditor,
                           .Key = &EditorKey,
                           .Char = &EditorChar,
                           .FirstFocus = 0,
                           .Click = &EditorClick,
                           .Frame = &EditorFrame};
  // No Open handler and not between the bars, so BarsQuestion does not fit this question.
  t[TGameState::EditorAsk] = {
      .Key = &MenuKey, .Navigate = &YesNoNavigate, .EscapeButton = 2, .Click = &EditorAskClick, .WideButtons = true};
  t[TGameState::MainMenu] = {.Open = &ShowMainMenu,
                             .Key = &MenuKey,
                             .Navigate = &MainMenuNavigate,
                             .EscapeButton = 5,
                             .Click = &MainMenuClick};
  // LevelSelectKey takes its own keys first and hands the rest to MenuKey.
  t[TGameState::Select] = {.Open = &ShowLevelSelect,
                           .Key = &LevelSelectKey,
                           .Navigate = &LevelSelectNavigate,
                           .EscapeButton = 2,
                           .Click = &LevelSelectClick,
                           .Refresh = &LevelSelectRefresh};
  t[TGameState::HighScores] = {.Open = &ShowHighScores,
                               .Key = &MenuKey,
                               .Navigate = &FirstButtonNavigate,
                               .EscapeButton = 1,
                               .Click = &HighScoresClick};
  t[TGameState::EnterName] = {
      .Open = &ShowEnterName, .Key = &EnterNameKey, .Char = &TypeNameCharacter, .Click = &EnterNameClick};
  t[TGameState::Help] = {.Open = &ShowHelp,
                         .Key = &MenuKey,
                         .Navigate = &HelpNavigate,
                         .EscapeButton = 1,
                         .Click = &HelpClick,
                         .Refresh = &HelpRefresh};
  t[TGameState::Options] = {.Open = &ShowOptions,
                            .Key = &MenuKey,
                            .Navigate = &OptionsNavigate,
                            .EscapeButton = 1,
                            .FirstFocus = 4,  // the music's right arrow
                            .LightFocus = &LightOptionRow,
                            .Click = &OptionsClick,
                            .Frame = &OptionsFrame,
                            .Refresh = &RefreshOptionValues};
  t[TGameState::DefineKeys] = {.Open = &ShowDefineKeys,
                               .Key = &MenuKey,
                               .Navigate = &DefineKeysNavigate,
                               .EscapeButton = 1,
                               .FirstFocus = 2,  // the first key slot
                               .HitTest = &KeySlotAt,
                               .LightFocus = &LightKeySlots,
                               .Click = &DefineKeysClick,
                               .Refresh = &RefreshKeySlots};
  // CaptureKey takes the place of MenuKey, with no Navigate or EscapeButton, so the arrows and
  // Escape get no menu meaning from this record.
  t[TGameState::DetectKey] = {.Open = &ShowPressKey, .Key = &CaptureKey};
  t[TGameState::QuitGame] = {.Open = &ShowQuitGame,
                             .Key = &MenuKey,
                             .Navigate = &YesNoNavigate,
                             .EscapeButton = 2,
                             .FirstFocus = 2,  // "no": Enter twice does not leave
                             .Click = &QuitGameClick,
                             .WideButtons = true};
  // The dialogs over a level stand between the bars.
  t[TGameState::Complete] = {
      .Open = &ShowLevelComplete, .BetweenBars = true, .Key = &AnyKeyButton, .Click = &LevelCompleteClick};
  t[TGameState::Congratulations] = {
      .Open = &ShowPackComplete, .BetweenBars = true, .Key = &AnyKeyButton, .Click = &EndOfGame};
  t[TGameState::GameOver] = {.Open = &ShowGameOver, .BetweenBars = true, .Key = &AnyKeyButton, .Click = &EndOfGame};
  t[TGameState::GameMenu] = {.Open = &ShowGameMenu,
                             .BetweenBars = true,
                             .Key = &MenuKey,
                             .Navigate = &MainMenuNavigate,  // the five, then the hint under them
                             .EscapeButton = 1,
                             .Click = &GameMenuClick};
  // The focus keeps its default of 1 while Escape clicks 2, so the button first in focus is not
  // the one Escape stands for.
  t[TGameState::Restart] = BarsQuestion(&ShowRestartQuestion, &RestartQuestionClick, 2);
  // Escape goes back into the level: the fatal move undone.
  t[TGameState::DeathAsk] = BarsQuestion(&ShowDeathQuestion, &DeathQuestionClick, 1);
  t[TGameState::QuitLevel] = BarsQuestion(&ShowQuitLevel, &QuitLevelClick, 2, 2);  // "no": Enter twice does not leave
  t[TGameState::Solution] = BarsQuestion(&ShowSolutionQuestion, &SolutionQuestionClick, 2);
  return t;
}();

// Has static lifetime, because ScreenOf returns a reference to it.
constexpr TScreen NoScreen{};

}  // namespace

const TScreen& ScreenOf(int state) {
  // The sign is tested before the cast, as -1 turned into size_t would be a huge index. Both -1
  // and GameStateCount give NoScreen.
  return state >= 0 && state < GameStateCount ? Screens.Rows[static_cast<size_t>(state)] : NoScreen;
}

void EnterScreen(TGame& g, TGameState state) {
  // Of the rows above only Console sets Enter; for the other states the pointer is null and the
  // call is skipped.
  if (const auto enter = ScreenOf(state).Enter) enter(g);
}

}  // namespace ug
