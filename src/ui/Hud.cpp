#include "ui/Hud.h"

#include <string>

#include "platform/Trace.h"
#include "world/Game.h"

namespace ug {

void UpdateHudCounters(TGame& g) {
  Guarded(g, "{VZUOV-1NBY-1V1-TD462-GJF2}", [&] {
    TFormObjects& f = g.Form;
    const TWorld& w = g.World;
    if (w.ChestsLeft > 0) {
      if (!f.HSPresent->Visible) {
        f.HSPresent->Hud.Width = f.HSPresent->Hud.Height = 64;
        f.HSPresent->Visible = true;
      }
      f.HTChest->Hud.Color.a = 1.0f;
    } else {
      f.HTChest->Hud.Color.a = 0.5f;
    }
    // With every chest found the icon pops out, and its counter goes with it.
    f.HTChest->Visible = w.ChestsLeft > 0;
    if (g.Session.Lives > 0) {
      if (!f.HSLife->Visible) {
        f.HSLife->Hud.Width = f.HSLife->Hud.Height = 64;
        f.HSLife->Visible = true;
      }
      f.HTLife->Hud.Color.a = 1.0f;
      f.HSLife->Hud.Color.a = 1.0f;
    } else {
      // The last life lost: the heart stays, faded, beside its "0".
      f.HTLife->Hud.Color.a = 0.5f;
      f.HSLife->Hud.Color.a = 0.5f;
    }
    f.HTChest->Hud.Text = std::to_string(w.ChestsLeft);
    f.HTLife->Hud.Text = std::to_string(g.Session.Lives);
  });
}

void ShowHunger(TGame& g) {
  TSceneNode& bar = *g.Form.HSHunger;
  bar.Hud.Width = g.World.Hunger;
  const int band = g.World.HungerBand;
  if (band < 1 || band > 3 || band == bar.Tag) return;
  static const char* const Materials[] = {"", "HungerGreen", "HungerOrange", "HungerRed"};
  bar.Material = Materials[band];
  bar.Tag = band;
}

}  // namespace ug
