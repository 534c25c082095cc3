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
      if (!f.ChestIcon->Visible) {
        f.ChestIcon->Hud.Width = f.ChestIcon->Hud.Height = 64;
        f.ChestIcon->Visible = true;
      }
      f.ChestCount->Hud.Color.a = 1.0f;
    } else {
      f.ChestCount->Hud.Color.a = 0.5f;
    }
    // With every chest found the icon pops out, and its counter goes with it.
    f.ChestCount->Visible = w.ChestsLeft > 0;
    if (g.Session.Lives > 0) {
      if (!f.LifeIcon->Visible) {
        f.LifeIcon->Hud.Width = f.LifeIcon->Hud.Height = 64;
        f.LifeIcon->Visible = true;
      }
      f.LifeCount->Hud.Color.a = 1.0f;
      f.LifeIcon->Hud.Color.a = 1.0f;
    } else {
      // The last life lost: the heart stays, faded, beside its "0".
      f.LifeCount->Hud.Color.a = 0.5f;
      f.LifeIcon->Hud.Color.a = 0.5f;
    }
    f.ChestCount->Hud.Text = std::to_string(w.ChestsLeft);
    f.LifeCount->Hud.Text = std::to_string(g.Session.Lives);
  });
}

void ShowHunger(TGame& g) {
  TSceneNode& bar = *g.Form.HungerBar;
  bar.Hud.Width = g.World.Hunger;
  const int band = g.World.HungerBand;
  if (band < 1 || band > 3 || band == bar.Tag) return;
  static const char* const Materials[] = {"", "HungerGreen", "HungerOrange", "HungerRed"};
  bar.Material = Materials[band];
  bar.Tag = band;
}

}  // namespace ug
