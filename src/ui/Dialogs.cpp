#include "ui/Dialogs.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// The dialogs and screens themselves come with the interface; the states already move on.
void ShowGameOver(TGame& g) {
  Guarded(g, "{ZR8O3-VHT2-JZ5-X1Z9F-HLQA}", [&] { g.World.GameState = gsGameOver; });
}

void BuildDialog(TGame& g, int state) {
  Guarded(g, "{CFQ75-4CR5-JN1-T7RU9-N27A}", [&] { (void)state; });
}

void BuildScreen(TGame& g, int state) {
  Guarded(g, "{HVQN3-TTC3-S3K-RYYHA-EE6Y}", [&] { (void)state; });
}

}  // namespace ug
