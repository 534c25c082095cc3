#include "rules/HeroMove.h"

#include "frame/UGAssert.h"
#include "world/Game.h"

namespace ug {

// The cell tests and the moves themselves come with the hero's rules; until then no
// input is accepted.
bool HeroMove(TGame& g, int code) {
  return Guarded(g, "{E0OTX-A9N6-1R3-RVQ3T-4YRU}", [&] {
    (void)code;
    return false;
  });
}

void MouseSteer(TGame& g) {
  Guarded(g, "{GY71F-484Y-B4K-P9280-BRVJ}", [] {});
}

}  // namespace ug
