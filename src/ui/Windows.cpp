#include "ui/Windows.h"

#include "frame/UGAssert.h"
#include "ui/Dialogs.h"
#include "world/Game.h"

namespace ug {
namespace {

constexpr float BarSpeed = 200.0f;  // pixels per second

// Bars and corners exactly where a transition leaves them.
void PlaceBars(TGame& g, bool in) {
  TFormObjects& f = g.Form;
  const float W = static_cast<float>(g.World.Settings.ScreenWidth);
  const float H = static_cast<float>(g.World.Settings.ScreenHeight);
  const float corner = in ? 84.0f : 14.0f;
  f.HSTopLine->Position.y = in ? 20.0f : -50.0f;
  f.HSBottomLine->Position.y = in ? H - 20.0f : H + 50.0f;
  f.HSAngleLT->Position = {14.0f, corner, 0.0f};
  f.HSAngleLD->Position = {14.0f, H - corner, 0.0f};
  f.HSAngleRD->Position = {W - 14.0f, H - corner, 0.0f};
  f.HSAngleRT->Position = {W - 14.0f, corner, 0.0f};
}

void DetachBars(TGame& g) {
  g.Form.HSTopLine->OnProgress = nullptr;
  g.Form.HSBottomLine->OnProgress = nullptr;
}

void BarsInStep(TGame& g, TSceneNode& bar, double dt) {
  TFormObjects& f = g.Form;
  const float H = static_cast<float>(g.World.Settings.ScreenHeight);
  const float step = BarSpeed * static_cast<float>(dt);
  if (bar.Tag == 2) {
    if (bar.Position.y > H - 20.0f) {
      bar.Position.y -= step;
      f.HSAngleLD->Position.y -= step;
      f.HSAngleRD->Position.y = f.HSAngleLD->Position.y;
    }
    return;
  }
  if (bar.Position.y < 20.0f) {
    bar.Position.y += step;
    f.HSAngleLT->Position.y += step;
    f.HSAngleRT->Position.y = f.HSAngleLT->Position.y;
  }
  if (bar.Position.y >= 20.0f) {
    DetachBars(g);
    PlaceBars(g, true);
    BuildDialog(g, g.World.CinemaNextState);
    g.World.GameState = g.World.CinemaNextState;
  }
}

void BarsOutStep(TGame& g, TSceneNode& bar, double dt) {
  TFormObjects& f = g.Form;
  const float H = static_cast<float>(g.World.Settings.ScreenHeight);
  const float step = BarSpeed * static_cast<float>(dt);
  if (bar.Tag == 2) {
    if (bar.Position.y < H + 50.0f) {
      bar.Position.y += step;
      f.HSAngleLD->Position.y += step;
      f.HSAngleRD->Position.y = f.HSAngleLD->Position.y;
    }
    return;
  }
  if (bar.Position.y > -50.0f) {
    bar.Position.y -= step;
    f.HSAngleLT->Position.y -= step;
    f.HSAngleRT->Position.y = f.HSAngleLT->Position.y;
  }
  if (bar.Position.y <= -50.0f) {
    DetachBars(g);
    PlaceBars(g, false);
    g.World.HintShown = false;
    BuildScreen(g, g.World.CinemaNextState);
    g.World.GameState = g.World.CinemaNextState;
  }
}

void Attach(TGame& g, void (*step)(TGame&, TSceneNode&, double)) {
  for (TSceneNode* bar : {g.Form.HSTopLine, g.Form.HSBottomLine}) {
    bar->OnProgress = [&g, bar, step](double dt, double) { step(g, *bar, dt); };
  }
}

}  // namespace

void CinemaBarsIn(TGame& g) {
  Guarded(g, "{4I08G-10Q7-WYS-FNBFL-2BI0}", [&] {
    TWorld& w = g.World;
    w.GameState = gsCinema;
    Attach(g, BarsInStep);
    if (w.HintShown) {
      for (TSceneNode* layer : {g.Form.DCWinLayer1, g.Form.DCWinLayer2}) {
        if (layer->ChildCount() > 0) layer->FreeChild(0);
      }
      w.HintShown = false;
      w.ShownHint.clear();
    }
  });
}

void CinemaBarsOut(TGame& g) {
  Guarded(g, "{IY2KE-YMR3-T0Z-PCV9W-XDU1}", [&] {
    if (g.World.CinemaNextState == gsGame) BuildScreen(g, gsGame);
    g.World.GameState = gsCinema;
    Attach(g, BarsOutStep);
  });
}

void ClearScreen(TGame& g) {
  Guarded(g, "{37KZ6-CTLZ-C4Z-R6POS-1KZW}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    w.SelectedButton = -1;
    // The window layers that exist so far; the button and text layers come with the menus.
    for (TSceneNode* layer : {f.DCWinLayer1, f.DCWinLayer2}) layer->FreeChildren();
    // An open hint window went with them: the hint may open again.
    w.HintShown = false;
    w.ShownHint.clear();
    for (TSceneNode* group : {f.DCGameHUD, f.DCGamePanel, f.DCGameText}) group->Visible = false;
    for (const char* name : {"HTSolution", "htVersion"}) {
      if (TSceneNode* n = f.DCInterface->FindChild(name)) n->Visible = false;
    }
  });
}

// The menus and their buttons come with the interface; until then these calls change
// nothing on screen.
void ShowMainMenu(TGame& g) {
  Guarded(g, "{YXXEJ-G8M6-CUT-1UMIG-1Y7O}", [&] {
    TWorld& w = g.World;
    TFormObjects& f = g.Form;
    f.HSTopLine->Position.y = -50;
    f.HSBottomLine->Position.y = static_cast<float>(w.Settings.ScreenHeight) + 50;
    ClearScreen(g);
    // The menu's pictures and buttons come with the interface.
    f.AUgrak->Visible = false;
    if (TSceneNode* version = f.DCInterface->FindChild("htVersion")) version->Visible = true;
    FocusFirstButton(g);
    g.Cadencer.SetEnabled(true);
    w.GameState = gsMainMenu;
  });
}
void FocusFirstButton(TGame& g) { Guarded(g, "{CHJUM-GDOE-8XM-49GLE-5WB8}", [] {}); }
void UpdateHover(TGame& g) { Guarded(g, "{A38OW-2CRJ-25N-J3DD5-E5RY}", [] {}); }

}  // namespace ug
