#include "ui/Dialogs.h"

#include "frame/UGAssert.h"
#include "ui/Hud.h"
#include "ui/Windows.h"
#include "world/LevelLoader.h"
#include "world/Game.h"

namespace ug {

void ShowGameHud(TGame& g) {
  Guarded(g, "{949NI-TY67-41L-BSHXW-H3CN}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    w.GameState = gsLoad;
    g.Cadencer.SetEnabled(false);
    ClearScreen(g);
    for (TSceneNode* group : {f.DCGameHUD, f.DCGamePanel, f.DCGameText}) group->Visible = true;
    if (TSceneNode* white = f.DCInterface->FindChild("HSWhiteBG")) white->Visible = false;
    // The screen's two buttons, "menu" and "again", come with the in-game screens.
    f.AUgrak->Visible = true;
    g.Cadencer.SetEnabled(true);
    w.GameState = gsGame;
  });
}

void PlayLevel(TGame& g, const std::string& packOrFile, int number) {
  Guarded(g, "{O93HI-NFW0-OPI-NOVYC-7SJH}", [&] {
    TWorld& w = g.World;
    w.GameState = gsLoad;
    LoadLevel(g, packOrFile, number);
    ClearScreen(g);
    ShowGameHud(g);
    UpdateHudCounters(g);
    w.GameState = gsGame;
  });
}

// The dialogs and the other screens come with the interface; the states already move on.
void ShowGameOver(TGame& g) {
  Guarded(g, "{ZR8O3-VHT2-JZ5-X1Z9F-HLQA}", [&] { g.World.GameState = gsGameOver; });
}

void BuildDialog(TGame& g, int state) {
  Guarded(g, "{CFQ75-4CR5-JN1-T7RU9-N27A}", [&] { (void)state; });
}

void BuildScreen(TGame& g, int state) {
  Guarded(g, "{HVQN3-TTC3-S3K-RYYHA-EE6Y}", [&] {
    // The main menu and the options screen come with the menus.
    if (state == gsGame) ShowGameHud(g);
  });
}

}  // namespace ug
