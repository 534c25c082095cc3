#pragma once
// The screens outside play: the main menu, the level selection and the loading plate.

namespace ug {

struct TGame;

void ShowMainMenu(TGame& g);
void MainMenuClick(TGame& g, int tag);
// Opens on level 1 of the current pack.
void ShowLevelSelect(TGame& g);
void LevelSelectClick(TGame& g, int tag);
// The plate shown while a level loads; the state stays gsLoad until the next screen.
void ShowLoading(TGame& g);
// Rewrites the changing parts of the screen on display (the level selection's pack,
// level picture and lock); other screens have none yet.
void RefreshScreen(TGame& g);

}  // namespace ug
