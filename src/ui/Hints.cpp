#include "ui/Hints.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// The hint window's pictures and its slide come with the HUD.
void ShowHint(TGame& g, const std::string& picture) {
  Guarded(g, "{0M5HO-0Y7V-76D-HHAYJ-IDZJ}", [&] {
    g.World.HintShown = true;
    g.World.ShownHint = picture;
  });
}

void CloseHintWindow(TGame& g) {
  Guarded(g, "{5U0W1-PAM2-9CI-U1IVF-SO21}", [&] {
    for (TSceneNode* layer : {g.Form.DCWinLayer1, g.Form.DCWinLayer2}) {
      if (layer->ChildCount() > 0) layer->Child(0).Tag = 1;
    }
  });
}

// The logo's fade comes with the HUD.
void StartLogoFade(TGame& g, TSceneNode& sprite) {
  Guarded(g, "{72RL0-ITEE-ZYN-CB3IJ-TX0L}", [&] { (void)sprite; });
}

}  // namespace ug
