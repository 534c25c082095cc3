#include "ui/Dialogs.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// The dialog itself comes with the interface; the state already says the game is over.
void ShowGameOver(TGame& g) {
  Guarded(g, "{TAGGK-CJLW-FIR-U4QRC-MVJI}", [&] { g.World.GameState = gsGameOver; });
}

}  // namespace ug
