#pragma once
// The screens outside play: the main menu, the level selection and the loading plate.
#include <string>

#include "ui/Screens.h"
#include "world/Language.h"

namespace ug {

struct TGame;
struct TLevelPack;

// The pack chosen on the level selection; null when there is none.
TLevelPack* CurrentPackOf(TGame& g);

void ShowMainMenu(TGame& g);
void MainMenuClick(TGame& g, int tag);
// Opens on level 1 of the current pack.
void ShowLevelSelect(TGame& g);
// The level chosen in the selection, as a new game: five lives, no score, its music.
void StartChosenLevel(TGame& g, const TLevelPack& pack, bool showNumber);
void LevelSelectClick(TGame& g, int tag);
// The plate shown while a level loads; the state stays TGameState::Load until the next screen.
void ShowLoading(TGame& g);
// The table of the nine best scores, sorted first.
void ShowHighScores(TGame& g);
void HighScoresClick(TGame& g, int tag);
// Best first; equal scores keep their order.
void SortHighScores(TGame& g);
// Puts score with an empty name in place of the lowest entry it beats; false when it
// beats none below the first.
bool InsertHighScore(TGame& g, int score);
// The table with the new entry's row lit and a caret for typing its name.
void ShowEnterName(TGame& g);
void EnterNameClick(TGame& g, int tag);
// Escape on the name entry stores the name typed, or the game's word for a player.
void EnterNameKey(TGame& g, int key);
// A character typed on the name entry: appended (at most 9), or Backspace.
void TypeNameCharacter(TGame& g, unsigned char ch);
// One blink step of the name-entry caret ("StoneEffect").
void NameCaretTick(TGame& g);
// The help pages; the first button goes back to ReturnState.
void ShowHelp(TGame& g);
void HelpClick(TGame& g, int tag);
// Rewrites the changing parts of the screen on display: the level selection's pack,
// level picture and lock, the help page, the option values or the key slots.
void RefreshScreen(TGame& g);

// What the arrow keys do on the menus (see TScreen::Navigate): round the five buttons of
// the pause menu, onto the one button, the level selection's arrows and the help's pages.
TMenuMove FiveButtonNavigate(int selected, int key);
TMenuMove FirstButtonNavigate(int selected, int key);
// The main menu's five buttons and the editor's under them.
TMenuMove MainMenuNavigate(int selected, int key);
TMenuMove LevelSelectNavigate(int selected, int key);
// The level selection's caption: "level 3 of 14" and, on a second line, the level's title
// when the pack gives one (the font's page).
std::string LevelCaption(TLanguage language, const TLevelPack& pack, int level);
// The pack's title in the language: its own when the pack has one, else the English, else
// the Russian.
std::string PackTitle(TLanguage language, const TLevelPack& pack);
TMenuMove HelpNavigate(int selected, int key);
// The changing parts of the level selection and of the help.
void LevelSelectRefresh(TGame& g);
void HelpRefresh(TGame& g);

}  // namespace ug
